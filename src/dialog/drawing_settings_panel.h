// The frame "Zeichnungseinstellungen".
#pragma once

#include <QWidget>

class QComboBox;

namespace vexa {

struct Context;
struct Subsystems;

class DrawingSettingsPanel : public QWidget {
public:
    explicit DrawingSettingsPanel(Subsystems& subsystems);

    /// Chooses the scale, which joins the list where it is missing, and stamps it into the drawing. For 0
    /// that is the default scale.
    void showScale(double scale);
    /// Shows the scale in force, that of `DWGProperties`.
    void showScaleInForce();

private:
    void applyShownScale();

    Context& m_cx;
    QComboBox* m_scale = nullptr;
};

} // namespace vexa
