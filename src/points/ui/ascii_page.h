// The page "ASCII-Files": the editor of the formats, import and export.
#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class AsciiPage;
}

namespace vexa {

struct Points;

class AsciiPage : public QWidget {
public:
    explicit AsciiPage(Points& points);
    ~AsciiPage() override;

    /// Reads the formats anew and shows the first.
    void COMB_AsciiKonfig_INIT();

private:
    QLineEdit& box(const char* array, std::size_t index) const;
    void showChosenFormat();
    void saveFormat();
    void chooseFile();

    Points& m_points;
    std::unique_ptr<Ui::AsciiPage> m_ui;
};

} // namespace vexa
