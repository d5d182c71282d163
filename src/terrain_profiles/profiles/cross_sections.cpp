/*
 * Draws section lines square to a picked axis at regular stations and makes a profile of the
 * surface along each of them. Picking sets the axis, drawing fills the list of lines with their
 * stations, and the series walks that list, so the calls build on one another in this order. The
 * lines are ordinary entities that may be deleted between two calls, and the code checks for this
 * before it uses them.
 */
#include "terrain_profiles/profiles/cross_sections.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/scopes.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/axis.h"
#include "terrain_profiles/profiles/creation.h"
#include "terrain_profiles/profiles/label_text.h"
#include "terrain_profiles/profiles/sources.h"
#include "terrain_profiles/terrain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vexa {
namespace {

constexpr double shortestAxis = 0.00001;
constexpr double shortestSection = 0.0001;
// Also keeps the step count within the range of the int that counts it.
constexpr double mostSections = 1e6;
/// The stretch of the axis that gives its direction at a station.
constexpr double tangentLength = 0.005;

/// Measured ahead of the station, or at the very end of the axis behind it.
std::optional<double> directionAt(Context& cx, const AcadEntity& axis, double station, double length)
{
    // With a length of 100, station 40 is measured from 40 to 40.005 and station 100 from 99.995
    // to 100. An axis shorter than the stretch is measured from 0 to its end.
    const double start = std::max(std::min(station, length - tangentLength), 0.0);
    const auto from = axisPointAt(cx, axis, start);
    const auto to = axisPointAt(cx, axis, std::min(start + tangentLength, length));
    return from && to ? std::optional(KVT_MATH_Angle2P(*from, *to)) : std::nullopt;
}

} // namespace

void CrossSections::pickAxis()
{
    const auto axis = m_profiles.cx.utility().GetEntity("\r\nAchse zeigen: ");
    if (!axis)
        return;
    if (!isAxisKind(*axis))
        return reportWrongAxisKind(m_profiles.cx);
    // Reached only with a valid new axis, so a cancelled or wrong pick keeps the old axis and its
    // lines.
    QuerProfil_EraseSectionLines();
    AxisEnt = axis;
}

void CrossSections::drawSectionLines(const SectionLayout& layout)
{
    Context& cx = m_profiles.cx;
    if (!hasAxis())
        return;
    const auto refuse = [&](std::string_view text) { showBox(cx, BoxKind::Plain, text); };
    if (layout.spacing <= 0)
        return refuse("Abstand/Teilung muss größer als 0 sein");

    const UndoStep undoStep(cx);
    QuerProfil_EraseSectionLines();
    // An axis deleted since it was picked, or one that cannot be measured, counts as having no
    // length and is refused below.
    const double length = AxisEnt->Exists() ? axisLength(cx, *AxisEnt).value_or(0) : 0;
    if (length <= shortestAxis)
        return refuse("Fehler bei Berechnung der Stationierungen (CMD_DrawSchnittLinien_Click)");
    // An axis of a round length keeps its last station, however its coordinates were rounded.
    const double steps = std::floor((length + 1e-6) / layout.spacing);
    // Compared while still a double, before the loop counts in int.
    if (steps > mostSections)
        return refuse("Abstand/Teilung ist zu klein (mehr als eine Million Schnittlinien)");

    // Both ends are included: a length of 100 with a spacing of 25 gives 4 steps and 5 lines, at
    // 0, 25, 50, 75 and 100. Multiplying instead of adding up keeps rounding errors from growing
    // along the axis.
    for (int step = 0; step <= steps; ++step)
        attempt([&] { QuerProfil_DrawSectionLine(step * layout.spacing, length, layout); });
    cx.doc().Regen();
}

void CrossSections::eraseSectionLines()
{
    if (!hasAxis())
        return;
    const UndoStep undoStep(m_profiles.cx);
    QuerProfil_EraseSectionLines();
    m_profiles.cx.doc().Regen();
}

void CrossSections::createProfiles(const SeriesLayout& layout) const
{
    // A missing surface is reported once, not for each section.
    if (QuerEnts.empty() || !DGM_SurfaceExists(m_profiles.terrain))
        return;

    const UndoStep undoStep(m_profiles.cx);
    // Starts from the remembered style and fixes what a series needs: no grid lines to the X axis,
    // X labels at normal size, and the base block, which carries the two labels.
    ProfileSettings settings{rememberedStyle(m_profiles.cx)};
    settings.GridLinesX = 0;
    settings.TxtScaleX = 1;
    settings.BaseBlockOn = 1;
    settings.LabelA = trim(layout.labelA);
    std::vector<std::string> withoutGround;
    for (std::size_t i = 0; i < QuerEnts.size(); ++i) {
        const auto& [line, station] = QuerEnts[i];
        if (!line->Exists())
            continue;
        auto samples = Profiles_GetPointsFromSurface(m_profiles, *line);
        // A section that finds no ground has no line to draw, and no base point is asked for it.
        if (samples.size() < 2) {
            // Collected here and reported in one message after the loop, so that the series is not
            // interrupted.
            withoutGround.push_back(pictureText(station, "0.00"));
            continue;
        }
        settings.LabelB = QuerProfil_FormatLabel(trim(layout.labelB), station);
        auto basePoint = layout.firstBasePoint;
        // The index also counts skipped sections, so their places stay free: the third section
        // stands two steps from the first base point even if the second was left out.
        if (basePoint)
            basePoint = *basePoint + layout.step * static_cast<double>(i);
        Profile_Create(m_profiles, *line, {.samples = std::move(samples)}, settings, basePoint);
    }
    if (!withoutGround.empty())
        closingMessage(m_profiles.cx,
                       "Querprofile ohne Gelände ausgelassen bei Station " + join(withoutGround, "; "));
}

// Tells only whether an axis was picked, not whether it is still in the drawing.
bool CrossSections::hasAxis() const
{
    if (!AxisEnt)
        showBox(m_profiles.cx, BoxKind::Plain, "Bitte vorher Achsenelement zeigen");
    return AxisEnt != nullptr;
}

void CrossSections::QuerProfil_DrawSectionLine(double station, double length, const SectionLayout& layout)
{
    Context& cx = m_profiles.cx;
    // The last station may exceed the length by a rounding error, and there is no point on the
    // axis beyond its end.
    const auto centre = axisPointAt(cx, *AxisEnt, std::min(station, length));
    const auto direction = directionAt(cx, *AxisEnt, station, length);
    // The ends are set off in opposite directions, so the sum of the widths is the line's length.
    // A negative width moves its end across the axis: left -5 and right 10 give a line of length 5
    // lying wholly on one side.
    if (!centre || !direction || std::abs(layout.leftWidth + layout.rightWidth) <= shortestSection)
        return;

    // ANGDIR is 0 when angles grow counter-clockwise, and a quarter turn is added or subtracted
    // accordingly. An unreadable value is treated as 0.
    const bool counterClockwise = integerOf(cx.doc().GetVariable("ANGDIR")).value_or(0) == 0;
    const double toStart = *direction + (counterClockwise ? pi : -pi) / 2;
    QuerEnts.push_back(
        {cx.modelSpace().AddLine(KVT_MATH_PolarPoint(*centre, toStart, layout.leftWidth),
                                 KVT_MATH_PolarPoint(*centre, toStart + pi, layout.rightWidth)),
         station});
}

void CrossSections::QuerProfil_EraseSectionLines()
{
    // The list is emptied before the first deletion, so no entry remains even if a line is already
    // gone.
    for (const TypeProfileQuerEnt& section : std::exchange(QuerEnts, {}))
        attempt([&] { section.LineEnt->Delete(); });
}

} // namespace vexa
