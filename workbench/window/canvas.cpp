/*
 * Draws strokes, hatches, texts and marks with a QPainter after mapping them to pixels and cutting
 * them to a frame slightly larger than the picture. Thin or dashed strokes, pattern lines and the
 * bars that stand for tiny texts are gathered in m_lines by addLine and painted by drawLines with
 * the current pen; wide solid strokes, filled areas and glyphs go to the painter directly. m_pen
 * mirrors the painter's pen to spare needless changes, so whoever restores the painter has to keep
 * the two in step. Fonts are made on first use and kept.
 */
#include "workbench/window/canvas.h"

#include "workbench/window/colors.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace vexa::workbench {
namespace {

/// In pixels: what is finer than these is simplified.
constexpr double finestPattern = 3;
constexpr double smallestLetter = 2.5;
// The distance in pixels allowed between an arc and its chords. It is divided by the magnification
// before use, as curves are flattened in their own coordinates.
constexpr double arcDeviation = 0.15;
/// Beyond this the picture would hold no more than a piece of one stroke.
constexpr double largestLetter = 30'000;

} // namespace

/// Glyphs set one after another, from one typeface or several.
struct Canvas::SetLine {
    // Positions count on from `width`, so runs of different typefaces follow each other without a
    // gap. With advances of 10 and 12 the glyphs stand at 0 and 10, and the next run begins at 22.
    std::vector<QGlyphRun> runs;
    double width = 0;

    void add(const QRawFont& font, const QList<quint32>& glyphs)
    {
        QList<QPointF> positions;
        // Design metrics are not rounded to pixels, which keeps the spacing right at whatever
        // scale the line is drawn.
        for (const QPointF advance : font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics)) {
            positions << QPointF(width, 0);
            width += advance.x();
        }
        QGlyphRun& run = runs.emplace_back();
        run.setRawFont(font);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
    }
};

namespace {

QPointF pointOf(Point3 pixel)
{
    return {pixel.x, pixel.y};
}

// Gaps are negative, so their size counts: 6, -3, 0, -3 has a period of 12.
double periodOf(std::span<const double> dashes)
{
    double period = 0;
    for (const double dash : dashes)
        period += std::abs(dash);
    return period;
}

/// None where they would run together.
std::vector<double> inPixels(std::span<const double> dashes, double factor)
{
    const double period = periodOf(dashes) * factor;
    // The negated comparison refuses NaN as well. A period of 12 at a factor of 0.2 is 2.4 pixels,
    // so the result is empty and the line is drawn solid.
    if (!(period >= finestPattern) || !std::isfinite(period))
        return {};
    std::vector<double> scaled(dashes.begin(), dashes.end());
    for (double& dash : scaled)
        dash *= factor;
    return scaled;
}

/// The part of a polygon that lies no farther in that direction than the limit.
std::vector<Point3> cutOff(const std::vector<Point3>& polygon, Point3 outwards, double limit)
{
    std::vector<Point3> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point3 from = polygon[i];
        const Point3 to = polygon[(i + 1) % polygon.size()];
        // Signed distances from the limit, positive beyond it. An edge from -2 to 6 is cut at -2 /
        // (-2 - 6) = 0.25 of its length. A corner exactly on the limit is kept once, as the
        // product is then 0 and adds no crossing.
        const double fromBeyond = dot(from, outwards) - limit;
        const double toBeyond = dot(to, outwards) - limit;
        if (fromBeyond <= 0)
            kept.push_back(from);
        if (fromBeyond * toBeyond < 0)
            kept.push_back(from + (to - from) * (fromBeyond / (fromBeyond - toBeyond)));
    }
    return kept;
}

/// Cut to the frame, as Qt takes long over outlines that reach far beyond it.
void addLoop(QPainterPath& path, std::vector<Point3> loop, const Transform& toPixels, const Extent& frame)
{
    for (Point3& point : loop)
        point = toPixels(point);
    // The lower limits are put as upper limits of the opposite direction: x >= min is the same as
    // -x <= -min.
    loop = cutOff(cutOff(loop, {1, 0}, frame.max.x), {-1, 0}, -frame.min.x);
    loop = cutOff(cutOff(loop, {0, 1}, frame.max.y), {0, -1}, -frame.min.y);

    QPolygonF polygon;
    for (const Point3 point : loop)
        polygon << pointOf(point);
    path.addPolygon(polygon);
    path.closeSubpath();
}

// The dashes grow by what the map does to a unit vector along the line, which also holds where it
// stretches x and y differently.
PatternLine inPixels(const PatternLine& family, const Transform& toPixels)
{
    const Point3 along = toPixels.vector(direction(family.angle));
    return {angleOf(along), toPixels(family.base), toPixels.vector(family.offset),
            inPixels(family.dashes, norm(along))};
}

// Only the part of the offset across the lines separates them; the part along them just staggers
// the dashes. The sign tells the side on which the next line lies.
double spacingOf(const PatternLine& family)
{
    return dot(family.offset, leftOf(direction(family.angle)));
}

QColor translucent(QRgb color, int alpha)
{
    return {qRed(color), qGreen(color), qBlue(color), alpha};
}

/// How much a map enlarges in plan.
double magnification(const Transform& transform)
{
    // Where the axes are stretched differently, the larger one counts, so that arcs are flattened
    // finely enough for both.
    return std::max(norm(flat(transform.x)), norm(flat(transform.y)));
}

} // namespace

// The frame is 2 pixels larger on each side, so that what lies just outside can still reach into
// the picture. The factor 1.0 makes doubles of the integers, which braces would not convert.
Canvas::Canvas(QPainter& painter, int width, int height)
    : m_painter(painter), m_frame(Extent{{0, 0}, {1.0 * width, 1.0 * height}}.grown(2))
{
    m_painter.setRenderHint(QPainter::Antialiasing);
}

void Canvas::mark(Point3 pixel, int size, QRgb color)
{
    // The centre decides: a square whose centre is outside the frame is left out whole. A size of
    // 5 begins 2 pixels before the centre, which puts it in the middle.
    if (m_frame.holds(pixel))
        m_painter.fillRect(static_cast<int>(pixel.x) - size / 2, static_cast<int>(pixel.y) - size / 2, size,
                           size, QColor(legible(color)));
}

void Canvas::stroke(const Stroke& stroke, const Transform& toPixels, const Ink& ink)
{
    const double factor = magnification(toPixels);
    // A line never gets thinner than one pixel, or 2.5 when emphasized.
    const double width = std::max(stroke.width * factor, ink.emphasized ? 2.5 : 1);
    const auto dashes = inPixels(ink.dashes, ink.dashScale * factor);
    usePen(legible(ink.color), width);

    std::vector<Point3> points = {stroke.curve->start()};
    for (const Segment& segment : stroke.curve->segments())
        segment.flatten(arcDeviation / factor, points);
    for (Point3& point : points)
        point = toPixels(point);

    // Separate lines would leave notches at the corners of a wide stroke, so it becomes one path.
    // Dashed strokes are drawn as separate lines at any width.
    if (width > 1 && dashes.empty())
        return strokeWide(points, stroke.curve->closed(), width);

    // Points less than a pixel from the last one drawn are passed over, and the distance keeps
    // being measured from there, so that many tiny steps still add up. The last point is always
    // drawn to. `travelled` carries the dash pattern round the corners.
    Point3 from = points.front();
    double travelled = 0;
    for (const Point3& to : points) {
        if (const double length = planDistance(from, to); length >= 1 || &to == &points.back()) {
            addLine(from, to, dashes, travelled, width);
            travelled += length;
            from = to;
        }
    }
    drawLines();
}

/// What is in the picture is drawn in one piece, for the sake of its corners.
void Canvas::strokeWide(const std::vector<Point3>& pixels, bool closed, double width)
{
    QPainterPath path;
    // A part goes on from the previous one only if that one was visible up to its end; otherwise
    // the path starts anew where the line enters the frame.
    bool joined = false;
    bool whole = true;
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const Point3 from = pixels[i - 1];
        const auto part = shownPart(from, pixels[i], width);
        if (part && !joined)
            path.moveTo(pointOf(from + (pixels[i] - from) * part->first));
        if (part)
            path.lineTo(pointOf(from + (pixels[i] - from) * part->second));
        joined = part && part->second == 1;
        whole = whole && joined;
    }
    // Closing joins the last corner to the first. With a part missing, it would draw a straight
    // line across the gap instead.
    if (closed && whole)
        path.closeSubpath();
    m_painter.strokePath(path, m_painter.pen());
}

void Canvas::fill(const HatchFill& fill, const Transform& toPixels, const Ink& ink)
{
    // All loops share one path, whose default odd-even rule leaves a loop within another open as a
    // hole.
    QPainterPath outline;
    for (const auto& loop : fill.loops)
        addLoop(outline, loop, toPixels, m_frame);
    const QRectF area = outline.boundingRect();
    if (area.isEmpty())
        return;
    if (fill.pattern.empty())
        return m_painter.fillPath(outline, translucent(ink.color, ink.emphasized ? 110 : 255));

    for (const PatternLine& line : fill.pattern) {
        const PatternLine family = inPixels(line, toPixels);
        // Lines closer than 1.5 pixels would merge, so an even tint replaces the pattern. The
        // lines already gathered from earlier families are dropped, or the next drawLines would
        // paint them. NaN ends up here too.
        if (!(std::abs(spacingOf(family)) >= finestPattern / 2)) {
            m_lines.clear();
            return m_painter.fillPath(outline, translucent(legible(ink.color), 110));
        }
        addPattern(family, {{area.left(), area.top()}, {area.right(), area.bottom()}});
    }
    // The pen is set before save, so that after restore the painter still has the pen that m_pen
    // records. The clip is intersected to respect one set by `within`.
    usePen(legible(ink.color), 1);
    m_painter.save();
    m_painter.setClipPath(outline, Qt::IntersectClip);
    drawLines();
    m_painter.restore();
}

void Canvas::write(const Label& label, const Transform& toPixels, const Typeface& typeface, const Ink& ink)
{
    const Transform frame = toPixels * label.frame;
    // The extent is an estimate, so it is widened by half its width before the text is judged to
    // be out of sight. One unit of the label's frame is the height of a capital.
    const Extent rough = label.roughExtent();
    const double height = norm(flat(frame.y));
    if (height > largestLetter || !shows(frame(rough.grown(rough.width() / 2))))
        return;
    if (height < smallestLetter) {
        // The text becomes a bar at half the height of its letters, which fades as they shrink: at
        // 2 pixels its alpha is 40 + 100 = 140.
        const double middle = 0.5 - label.upShare;
        usePen(translucent(legible(ink.color), static_cast<int>(40 + 50 * height)).rgba(), 1);
        addLine(frame(Point3{rough.min.x, middle}), frame(Point3{rough.max.x, middle}), {}, 0, 1);
        return drawLines();
    }

    // The reference stays valid although glyphsOf may add a fallback font, since a std::map does
    // not move its entries.
    const QRawFont& font = fontOf(typeface);
    const auto [runs, width] = glyphsOf(QString::fromStdString(label.text), typeface);
    if (width <= 0)
        return;

    // Scales from font pixels to the label's frame, where capitals are 1 high. A fitted width
    // stretches the text along its line only: 6 units for a run of 120 give 0.05 per font pixel,
    // whatever the height.
    const double down = 1 / font.capHeight();
    const double along = label.fittedWidth > 0 ? label.fittedWidth / width : down;
    // Moves back by the label's share of the set width; a share of 0.5 centres the text on its
    // origin.
    const Point3 start = frame(Point3{-label.alongShare * width * along, -label.upShare});
    usePen(legible(ink.color), 1);
    // Glyphs have y pointing down and the label has it pointing up, hence the minus signs. This
    // replaces the painter's transform and the reset below makes it the identity, so the canvas
    // relies on a painter without a transform of its own.
    m_painter.setTransform(
        {frame.x.x * along, frame.x.y * along, -frame.y.x * down, -frame.y.y * down, start.x, start.y});
    for (const QGlyphRun& run : runs)
        m_painter.drawGlyphRun({}, run);
    m_painter.resetTransform();
}

void Canvas::within(const std::vector<Point3>& outline, const Transform& toPixels,
                    const std::function<void()>& paint)
{
    QPainterPath path;
    addLoop(path, outline, toPixels, m_frame);
    if (path.isEmpty())
        return;
    // Restoring the painter brings back its old pen, so m_pen has to go back with it, or usePen
    // would skip a change that is needed. `paint` is not called where nothing of the outline is in
    // the frame.
    const auto pen = m_pen;
    m_painter.save();
    m_painter.setClipPath(path, Qt::IntersectClip);
    paint();
    m_painter.restore();
    m_pen = pen;
}

std::optional<std::pair<double, double>> Canvas::shownPart(Point3 from, Point3 to, double margin) const
{
    const Extent frame = m_frame.grown(margin);
    if (!isFinite(to - from) || !frame.meets(Extent::of(from, to)))
        return {};
    double first = 0;
    double last = 1;
    // Narrows the visible shares by one axis. In a frame from -3 to 103, a line from x = -103 to
    // 97 enters at (-3 + 103) / 200 = 0.5 and stays to its end. Without a step along the axis
    // there is nothing to narrow, as the boxes are known to meet.
    const auto narrow = [&](double start, double step, double low, double high) {
        if (step == 0)
            return;
        first = std::max(first, ((step > 0 ? low : high) - start) / step);
        last = std::min(last, ((step > 0 ? high : low) - start) / step);
    };
    narrow(from.x, to.x - from.x, frame.min.x, frame.max.x);
    narrow(from.y, to.y - from.y, frame.min.y, frame.max.y);
    // The shares cross over where a slanting line passes a corner of the frame without entering
    // it, although its box meets the frame.
    return first <= last ? std::optional(std::pair(first, last)) : std::nullopt;
}

void Canvas::addLine(Point3 from, Point3 to, std::span<const double> dashes, double travelled, double margin)
{
    const auto part = shownPart(from, to, margin);
    if (!part)
        return;
    const Point3 start = from + (to - from) * part->first;
    const Point3 end = from + (to - from) * part->second;
    if (dashes.empty()) {
        m_lines.emplace_back(pointOf(start), pointOf(end));
        return;
    }

    const Point3 along = unit(flat(to - from));
    // The cap bounds the number of dashes even where a large margin lets much more of the line
    // through.
    const double length = std::min(planDistance(start, end), 4 * (m_frame.width() + m_frame.height()));
    const double period = periodOf(dashes);
    // How far into the pattern the visible part starts. With dashes 6, -3 and 20 travelled it is
    // 2, so the first dash runs from -2 to 4 and is drawn from 0. A negative distance leaves a
    // negative remainder: -2 starts the pattern at -7. The loop ends because inPixels lets no
    // period under 3 pixels through.
    const double phase = std::fmod(travelled + planDistance(from, start), period);
    for (double at = phase < 0 ? -phase - period : -phase; at < length;) {
        for (const double dash : dashes) {
            const double first = std::max(at, 0.0);
            // A dot has length 0 and is drawn one pixel long, but `at` advances by its true
            // length.
            const double last = std::min(at + std::max(dash, 1.0), length);
            if (dash >= 0 && first < last)
                m_lines.emplace_back(pointOf(start + along * first), pointOf(start + along * last));
            at += std::abs(dash);
        }
    }
}

void Canvas::addPattern(const PatternLine& family, const Extent& area)
{
    const Point3 along = direction(family.angle);
    // Half the diagonal, so that lines of this reach on both sides of the centre cover the area at
    // any angle. For 30 by 40 it is 25, and with a spacing of 10 that takes 3 lines on each side
    // of the middle one.
    const double reach = std::hypot(area.width(), area.height()) / 2;
    const double spacing = spacingOf(family);
    // The number of the line nearest to the centre, counted from the base. The caller has ruled
    // out a spacing near 0, by which this divides.
    const double middle = std::round(dot(area.center() - family.base, leftOf(along)) / spacing);
    const int count = static_cast<int>(reach / std::abs(spacing)) + 1;
    for (int i = -count; i <= count; ++i) {
        const Point3 base = family.base + family.offset * (middle + i);
        // Measured from the line's own base and also passed on as the distance travelled, so the
        // dashes stay tied to the base and do not shift with the visible area.
        const double start = dot(area.center() - base, along) - reach;
        addLine(base + along * start, base + along * (start + 2 * reach), family.dashes, start, 1);
    }
}

void Canvas::drawLines()
{
    // Uses the pen set last, so usePen has to come before. The list is emptied for the next call.
    if (!m_lines.empty())
        m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    m_lines.clear();
}

void Canvas::usePen(QRgb color, double width)
{
    // The initial width of -1 matches no pen used here, so the first call always sets one.
    if (m_pen == std::pair(color, width))
        return;
    m_pen = {color, width};
    m_painter.setPen(QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin));
}

Canvas::SetLine Canvas::glyphsOf(const QString& text, const Typeface& typeface)
{
    const QRawFont& font = fontOf(typeface);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    SetLine line;
    // Glyph 0 stands for a character that the font lacks. Without one, the whole text is a single
    // run.
    if (!glyphs.contains(0)) {
        line.add(font, glyphs);
        return line;
    }

    // Such as a raised 4, which the typeface lacks.
    const QRawFont& fallback = fontOf(typeface, true);
    // Goes by code points, so that a character made of two UTF-16 units stays whole. One that
    // neither font has is left to the typeface itself.
    for (const char32_t character : text.toUcs4()) {
        const bool own = font.supportsCharacter(character) || !fallback.supportsCharacter(character);
        const QRawFont& face = own ? font : fallback;
        line.add(face, face.glyphIndexesForString(QString::fromUcs4(&character, 1)));
    }
    return line;
}

const QRawFont& Canvas::fontOf(const Typeface& typeface, bool fallback)
{
    const auto [entry, isNew] = m_fonts.try_emplace({typeface, fallback});
    if (isNew) {
        // Both lists are indexed by Typeface::Family and have to keep its order.
        static constexpr std::array families = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};
        static constexpr std::array fallbacks = {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
        QFont font((fallback ? fallbacks : families)[static_cast<std::size_t>(typeface.family)]);
        // Any fixed size would do, as `write` divides by the capital height. Hinting is off
        // because it would fit the outlines to this size rather than to the one drawn.
        font.setPixelSize(48);
        font.setBold(typeface.bold);
        font.setItalic(typeface.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        entry->second = QRawFont::fromFont(font);
    }
    return entry->second;
}

} // namespace vexa::workbench
