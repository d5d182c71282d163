// Lines, fills and texts in pixels. What lies outside the picture costs next to nothing.
#pragma once

#include "workbench/drawing/figure.h"

#include <QGlyphRun>
#include <QLineF>
#include <QRawFont>
#include <QRgb>

#include <map>

class QPainter;

namespace vexa::workbench {

struct Typeface {
    enum class Family { Sans, Serif, Mono };

    Family family = Family::Sans;
    bool bold = false;
    bool italic = false;

    auto operator<=>(const Typeface&) const = default;
};

struct Ink {
    QRgb color = 0;
    bool emphasized = false;
    std::span<const double> dashes; ///< as in a linetype: a gap is negative, a dot is 0
    double dashScale = 1;
};

/// Each call takes its geometry in any coordinates, together with the map from those to pixels.
class Canvas {
public:
    Canvas(QPainter& painter, int width, int height);

    bool shows(const Extent& pixels) const { return m_frame.meets(pixels); }

    /// A square of that many pixels.
    void mark(Point3 pixel, int size, QRgb color);
    void stroke(const Stroke& stroke, const Transform& toPixels, const Ink& ink);
    void fill(const HatchFill& fill, const Transform& toPixels, const Ink& ink);
    void write(const Label& label, const Transform& toPixels, const Typeface& typeface, const Ink& ink);
    /// What `paint` draws is cut off at the outline.
    void within(const std::vector<Point3>& outline, const Transform& toPixels,
                const std::function<void()>& paint);

private:
    /// The shares of a line's length between which it is in the picture.
    std::optional<std::pair<double, double>> shownPart(Point3 from, Point3 to, double margin) const;
    /// The dashes are in pixels, and `travelled` says how far into them the line starts.
    void addLine(Point3 from, Point3 to, std::span<const double> dashes, double travelled, double margin);
    void strokeWide(const std::vector<Point3>& pixels, bool closed, double width);
    void addPattern(const PatternLine& family, const Extent& area);
    void drawLines();
    void usePen(QRgb color, double width);
    struct SetLine;
    /// Each character from the typeface, or from its fallback where only that has it.
    SetLine glyphsOf(const QString& text, const Typeface& typeface);
    const QRawFont& fontOf(const Typeface& typeface, bool fallback = false);

    QPainter& m_painter;
    Extent m_frame;
    std::pair<QRgb, double> m_pen{0, -1};
    std::vector<QLineF> m_lines;
    std::map<std::pair<Typeface, bool>, QRawFont> m_fonts; ///< and whether it is the fallback
};

} // namespace vexa::workbench
