// The signs and road markings of the page "Verkehr".
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TrafficPanel;
}

namespace vexa {

struct Symbols;

class TrafficPanel : public QWidget {
public:
    explicit TrafficPanel(Symbols& symbols);
    ~TrafficPanel() override;

    /// Reads the traffic configuration into the lists, and tells whether it has any types.
    bool loadTypes();

private:
    void Verkehr_ShowConfig();

    Symbols& m_symbols;
    std::unique_ptr<Ui::TrafficPanel> m_ui;
};

} // namespace vexa
