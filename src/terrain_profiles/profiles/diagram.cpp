/*
 * Draws what surrounds a profile line: axes, grid lines, scales, labels and the base block. For
 * each diagram a painter reads the line's vertices and the scales to be shown once, and the
 * settings then decide which of its steps run. The settings convert distances and heights into
 * drawing positions and back, so labels can be placed from values and values read off places.
 * Lines and labels are tagged with the profile's id and their role, then put on their layer. No
 * step uses what another has drawn.
 */
#include "terrain_profiles/profiles/diagram.h"

#include "foundation/blocks.h"
#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "terrain_profiles/profiles/label_text.h"
#include "terrain_profiles/profiles/members.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

// Bounds the number of tics for a tiny spacing, and so also the int that counts them.
constexpr double mostTics = 1e6;
/// A station or height that misses a tic by less than this is taken to lie on it.
constexpr double ticTolerance = 1e-6;

/// One kind of label: its block, and how that is inserted.
struct LabelKind {
    std::string block;
    ProfileRole role;
    // A zero in x or y means that the label is not inserted at all.
    Point3 scale;
    std::string layer;
    int color = acByLayer;
};

// Needs a line with at least one vertex and, for the X scale, at least one point, since it takes
// the first and last of them without asking.
class DiagramPainter {
public:
    DiagramPainter(Context& cx, const Diagram& diagram)
        : m_cx(cx),
          m_diagram(diagram),
          m_settings(diagram.settings),
          m_base{m_settings.BasePoint.x, m_settings.BasePoint.y, 0},
          m_vertices(diagram.line->Coordinates()),
          m_scales(shownScales())
    {
    }

    void Profile_DrawAxisX() const
    {
        addLine(m_base, onXAxis(m_vertices.back()), ProfileRole::XAxis, Config_GetProfilLayer0AxisX(m_cx));
    }

    void Profile_DrawAxisY() const
    {
        addLine(onYAxis(bottom()), onYAxis(top()), ProfileRole::YAxis, Config_GetProfilLayer0AxisY(m_cx));
    }

    // The foot on the X axis makes these lines upright; the foot on the Y axis makes the other
    // ones level.
    void Profile_DrawGridLinesX() const { drawGridLines(&DiagramPainter::onXAxis); }
    void Profile_DrawGridLinesY() const { drawGridLines(&DiagramPainter::onYAxis); }

    void drawScaleX() const
    {
        // The range comes from the profile's own points; manual points do not widen it.
        const double first = m_settings.station(m_diagram.points.front().Dist0);
        const double last = m_settings.station(m_diagram.points.back().Dist0);
        const auto kind =
            scaleKind(Config_GetProfilLabelBlockXScale(), ProfileRole::XScale, m_settings.TxtScaleX);
        // The tolerance leaves out a tic on the first station and keeps one on the last: from 0 to
        // 100 with a spacing of 25, tics stand at 25, 50, 75 and 100. Adding the offset turns a
        // station back into the distance that position() takes. The first label that cannot be
        // inserted ends the scale, instead of failing again for each further tic.
        for (const double station : tics(first + ticTolerance, last + ticTolerance, m_settings.TicsDistX))
            if (!addLabelAt(kind, onXAxis(m_settings.position(station + m_settings.StationOffset, 0))))
                break;
    }

    void drawScaleY() const
    {
        const auto from = m_settings.heightAt(bottom().y);
        const auto to = m_settings.heightAt(top().y);
        if (!from || !to)
            return;
        // Sorted because the lower place in the drawing need not have the smaller height.
        const auto [low, high] = std::minmax(*from, *to);
        const auto kind =
            scaleKind(Config_GetProfilLabelBlockYScale(), ProfileRole::YScale, m_settings.TxtScaleY);
        // Here the tolerance leaves out both ends: between 100 and 110 with a spacing of 5, only
        // 105 gets a tic.
        for (const double height : tics(low + ticTolerance, high - ticTolerance, m_settings.TicsDistY))
            if (!addLabelAt(kind, m_settings.position(0, height)))
                break;
    }

    void Profile_DrawLabelsX() const
    {
        const auto kind = labelKind(Config_GetProfilLabelBlockX(m_cx), ProfileRole::XLabel,
                                    m_settings.TxtScaleX, Config_GetProfilBeschriftungsfarbenByBlock0(m_cx));
        // Manual points are labelled too, under the same condition as the others.
        forEachPoint([&](const Type3ProfilePoint& point, Point3 position) {
            if (point.Show)
                addLabel(kind, onXAxis(position), valuesOf(point));
        });
    }

    void Profile_DrawLabelsY() const
    {
        const auto kind = labelKind(Config_GetProfilLabelBlockY(m_cx), ProfileRole::YLabel,
                                    m_settings.TxtScaleY, Config_GetProfilBeschriftungsfarbenByBlock0(m_cx));
        forEachPoint([&](const Type3ProfilePoint& point, Point3 position) {
            if (point.Show)
                addLabel(kind, onYAxis(position), valuesOf(point));
        });
    }

    void Profile_DrawLabelsP() const
    {
        const auto kind = labelKind(Config_GetProfilLabelBlockP(m_cx), ProfileRole::PointLabel,
                                    m_settings.TxtScaleP, Config_GetProfilBeschriftungsfarbenByBlock1(m_cx));
        // Unlike the axis labels, these ignore Show, so hidden points are labelled here as well.
        forEachPoint([&](const Type3ProfilePoint& point, Point3 position) {
            addLabel(kind, position, valuesOf(point));
        });
    }

    void Profile_DrawBaseBlock() const
    {
        // A factor of 0 switches labels off but not this block, which then takes the factor 1:
        // with a global scale of 2 it is inserted at 2.
        const auto size = [&](double factor) {
            return (factor > 0 ? factor : 1) * m_settings.DiagScaleGlobal;
        };
        const bool likeLine = Config_GetProfilBeschriftungsfarbenByBlock2(m_cx);
        const LabelKind kind{Config_GetProfilLabelBlock00(m_cx),
                             ProfileRole::BaseBlock,
                             {size(m_settings.TxtScaleX), size(m_settings.TxtScaleY), 1},
                             likeLine ? m_diagram.line->Layer() : Config_GetProfilLayer5(m_cx),
                             likeLine ? m_diagram.line->Color() : acByLayer};
        // Height and station are those of the base point. The two free labels are filled in for
        // this block alone.
        LabelValues values = valuesAt(m_base);
        values.labelA = m_settings.LabelA;
        values.labelB = m_settings.LabelB;
        // The rulings follow the inserted block's name and scale, so without a block there are
        // none.
        if (const auto block = addLabel(kind, m_base, values))
            extendRulings(*block);
    }

private:
    Point3 onXAxis(Point3 point) const { return {point.x, m_base.y, 0}; }
    Point3 onYAxis(Point3 point) const { return {m_base.x, point.y, 0}; }
    Point3 top() const { return std::ranges::max(m_vertices, {}, &Point3::y); }
    Point3 bottom() const
    {
        // Includes the base point, so the Y axis reaches down to it even where the whole line lies
        // higher.
        return std::ranges::min(std::ranges::min(m_vertices, {}, &Point3::y), m_base, {}, &Point3::y);
    }

    template <class Visit>
    void forEachPoint(Visit visit) const
    {
        // Goes through pointers, so neither list is copied.
        for (const ProfilePoints* points : {&m_diagram.points, &m_diagram.manualPoints})
            for (const Type3ProfilePoint& point : *points)
                visit(point, m_settings.position(point.Dist0, point.Height));
    }

    void addLine(Point3 from, Point3 to, ProfileRole role, std::string_view layer) const
    {
        attempt([&] {
            const auto line = m_cx.modelSpace().AddLine(from, to);
            // Tagged before the layer is set, so a line whose layer cannot be set still belongs to
            // the profile.
            ProfileEED_Tag(*line, m_diagram.profileId, role);
            putOnLayer(*line, layer);
        });
    }

    void drawGridLines(Point3 (DiagramPainter::*foot)(Point3) const) const
    {
        const std::string layer = Config_GetProfilLayer2(m_cx);
        forEachPoint([&](const Type3ProfilePoint& point, Point3 position) {
            if (point.Show)
                addLine((this->*foot)(position), position, ProfileRole::GridLine, layer);
        });
    }

    /// Each point in the base block's definition stands for a ruling that runs on under the whole diagram.
    void extendRulings(const AcadBlockReference& block) const
    {
        for (const auto& entity : m_cx.doc().Blocks().Item(block.Name())->Items()) {
            if (const auto point = as<AcadPoint>(entity)) {
                // The point's y is an offset in block units: with the base at 50, a point at -4
                // and a y scale of 2, the ruling lies at 42. The point's x is ignored, as the
                // ruling runs from the base to the last vertex.
                const double y = m_base.y + point->Coordinates().y * block.ScaleFactors().y;
                addLine({m_base.x, y, 0}, {m_vertices.back().x, y, 0}, ProfileRole::BaseBlockLine,
                        point->Layer());
            }
        }
    }

    /// The multiples of the spacing above one value and up to the other.
    std::vector<double> tics(double above, double upTo, double spacing) const
    {
        // Above 12 and up to 30 with a spacing of 5, the first multiple is number 3 and the count
        // is 6 - 3 + 1 = 4, giving 15, 20, 25 and 30. The spacing must be greater than 0, which
        // Profile_DrawDiagram checks.
        const double first = std::floor(above / spacing) + 1;
        const double count = std::floor(upTo / spacing) - first + 1;
        // Written as a negation so that a count that is not a number is refused too.
        if (!(count <= mostTics)) {
            closingMessage(m_cx, "Skala-Distanz zu klein (mehr als eine Million Teilstriche), "
                                 "die Skala wird nicht gezeichnet!");
            return {};
        }
        std::vector<double> values;
        // The count is negative when the range ends before it begins, and a negative double must
        // not be converted to an unsigned size.
        values.reserve(static_cast<std::size_t>(std::max(count, 0.0)));
        // Multiples are calculated from their number, so no error builds up over a long scale.
        for (int i = 0; i < count; ++i)
            values.push_back((first + i) * spacing);
        return values;
    }

    LabelKind labelKind(std::string block, ProfileRole role, double factor, bool likeLine) const
    {
        const double size = factor * m_settings.DiagScaleGlobal;
        return {std::move(block),
                role,
                {size, size, size},
                likeLine ? m_diagram.line->Layer() : Config_GetProfilLayer3(m_cx),
                likeLine ? m_diagram.line->Color() : acByLayer};
    }

    /// A scale keeps its size where the labels of its axis are switched off.
    LabelKind scaleKind(std::string block, ProfileRole role, double factor) const
    {
        return labelKind(std::move(block), role, factor == 0 ? 1 : factor, false);
    }

    // Gives null both for a zero scale and for a block that could not be inserted, so callers that
    // use the result must test it.
    Ref<AcadBlockReference> addLabel(const LabelKind& kind, Point3 position, const LabelValues& values) const
    {
        if (kind.scale.x == 0 || kind.scale.y == 0)
            return nullptr;
        auto label = Block_InsertXYZ(m_cx, kind.block, position, kind.scale, 0);
        if (label) {
            Profile_SetLabelAttributes(*label, values);
            ProfileEED_Tag(*label, m_diagram.profileId, kind.role);
            putOnLayer(*label, kind.layer, kind.color);
        }
        return label;
    }

    bool addLabelAt(const LabelKind& kind, Point3 position) const
    {
        return addLabel(kind, position, valuesAt(position)) != nullptr;
    }

    LabelValues shownScales() const
    {
        // Without the option, the denominator is multiplied by the global scale: 100 with a global
        // scale of 2 is shown as 200. A factor without a denominator leaves the field empty.
        const double correction = Config_GetProfilScaleOptionsNEU(m_cx) ? 1 : m_settings.DiagScaleGlobal;
        const auto shown = [&](double factor) {
            const auto denominator = scaleDenominator(factor);
            return denominator ? std::optional(*denominator * correction) : std::nullopt;
        };
        return {.scaleX = shown(m_settings.DiagScaleX), .scaleY = shown(m_settings.DiagScaleY)};
    }

    LabelValues valuesOf(const Type3ProfilePoint& point) const
    {
        // Starts from a copy of the scales, so each label can show them beside its own values.
        LabelValues values = m_scales;
        values.height = point.Height;
        values.station = m_settings.station(point.Dist0);
        values.pointNumber = point.VexaPointNumber;
        return values;
    }

    /// A label that belongs to no point shows what its place in the diagram stands for.
    LabelValues valuesAt(Point3 position) const
    {
        LabelValues values = m_scales;
        // Calculates backwards from the place in the drawing. Where the settings cannot do that,
        // the field stays empty.
        values.height = m_settings.heightAt(position.y);
        if (const auto distance = m_settings.distanceAt(position.x))
            values.station = m_settings.station(*distance);
        return values;
    }

    Context& m_cx;
    // Held by reference, as are the settings inside it, so the diagram must outlive the painter.
    const Diagram& m_diagram;
    const ProfileSettings& m_settings;
    Point3 m_base;
    std::vector<Point3> m_vertices;
    // Must stay the last member: its initializer calls shownScales(), which reads the context and
    // the settings, and members are initialized in the order of their declaration.
    LabelValues m_scales;
};

} // namespace

void Profile_DrawDiagram(Context& cx, const Diagram& diagram)
{
    const ProfileSettings& settings = diagram.settings;
    const DiagramPainter painter(cx, diagram);
    if (settings.AxisOnX != 0)
        painter.Profile_DrawAxisX();
    if (settings.AxisOnY != 0)
        painter.Profile_DrawAxisY();
    if (settings.GridLinesX != 0)
        painter.Profile_DrawGridLinesX();
    if (settings.GridLinesY != 0)
        painter.Profile_DrawGridLinesY();
    // Spacings and text factors must be positive, so a negative one switches its part off like 0
    // does. For the axes and grid lines above, anything but 0 means on.
    if (settings.TicsDistX > 0)
        painter.drawScaleX();
    if (settings.TicsDistY > 0)
        painter.drawScaleY();
    if (settings.TxtScaleX > 0)
        painter.Profile_DrawLabelsX();
    if (settings.TxtScaleY > 0)
        painter.Profile_DrawLabelsY();
    if (settings.TxtScaleP > 0)
        painter.Profile_DrawLabelsP();
    if (settings.BaseBlockOn != 0)
        painter.Profile_DrawBaseBlock();
}

} // namespace vexa
