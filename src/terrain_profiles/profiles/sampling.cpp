/*
 * Turns the axis of a profile into points on the terrain surface. Profiles_GetPointsFromSurface
 * looks up the configured surface, and the axis is then followed piece by piece: a polyline is
 * exploded into arcs and straight pieces, while another kind of axis is taken whole. Straight
 * pieces are sampled directly, arcs by way of short chords, and the samples are appended to one
 * list in the order of the pieces. Without a surface, or for an entity that is no axis, the list
 * is empty.
 */
#include "terrain_profiles/profiles/sources.h"

#include "foundation/configuration.h"
#include "foundation/geometry.h"
#include "foundation/locks.h"
#include "foundation/messages.h"
#include "terrain_profiles/profiles/axis.h"
#include "terrain_profiles/terrain.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

/// How far the chords that find the surface's bends along an arc may lie from it.
constexpr double chordDeviation = 0.05;
constexpr double mostChords = 1000;

// A chord of length c strays c² / (8 · radius) from its arc, so the longest one allowed is sqrt(8
// · radius · chordDeviation). With a radius of 10 that is sqrt(4) = 2, and an arc 31 long gets 16
// chords. Clamping comes before the cast, so the int cannot overflow; at mostChords the deviation
// may exceed its limit.
int chordCount(const AcadArc& arc, double length)
{
    const double radius = Geom_Distance(arc.GetPoints(PointProperty::Center).front(), arc.StartPoint());
    return static_cast<int>(
        std::clamp(std::ceil(length / std::sqrt(8 * radius * chordDeviation)), 1.0, mostChords));
}

/// The surface is sampled along straight lines only. So the arc is followed in short chords, and each height
/// is then read on the arc itself, where its station says it is.
std::vector<Point3> sampleArc(Context& cx, const AeccSurface& surface, const AcadArc& arc)
{
    const double length = axisLength(cx, arc).value_or(0);
    const int chords = length > 0 ? chordCount(arc, length) : 0;
    std::vector<Point3> samples;
    Point3 from = arc.StartPoint();
    for (int chord = 1; chord <= chords; ++chord) {
        const Point3 to = axisPointAt(cx, arc, length * chord / chords).value_or(arc.EndPoint());
        for (const Point3 onChord : surface.SampleElevations(from, to)) {
            const auto sample = surface.GetElevation(axisPointNear(cx, arc, onChord).value_or(onChord));
            // Neighbouring chords share an end, so a sample that repeats the last one in plan is
            // dropped, as is a place without an elevation.
            if (sample && (samples.empty() || Geom_Distance2D(samples.back(), *sample) > 1e-6))
                samples.push_back(*sample);
        }
        from = to;
    }
    return samples;
}

std::vector<Point3> samplePiece(Context& cx, const AeccSurface& surface, const AcadEntity& piece)
{
    if (const auto* arc = dynamic_cast<const AcadArc*>(&piece))
        return sampleArc(cx, surface, *arc);
    const auto& line = dynamic_cast<const AcadCurve&>(piece);
    return surface.SampleElevations(line.StartPoint(), line.EndPoint());
}

std::vector<Point3> Profiles_SampleSurfaceAlongAxis(Context& cx, const AeccSurface& surface,
                                                    const AcadEntity& axis)
{
    std::vector<Point3> samples;
    const auto sample = [&](const AcadEntity& piece) {
        // samplePiece returns its whole list before the copying starts, so a piece that fails adds
        // no samples and the next one still gets its turn.
        attempt([&] { std::ranges::copy(samplePiece(cx, surface, piece), std::back_inserter(samples)); });
    };
    if (const auto* polyline = dynamic_cast<const AcadAnyPolyline*>(&axis)) {
        attempt([&] {
            // The pieces are made on the polyline's layer.
            const LayersUnlocked unlocked(cx, {cx.doc().HandleToObject(axis.Handle())});
            for (const auto& piece : polyline->Explode()) {
                const TemporaryEntity temporary(piece);
                sample(*piece);
            }
        });
    } else if (isAxisKind(axis)) {
        sample(axis);
    }
    return samples;
}

} // namespace

std::vector<Point3> Profiles_GetPointsFromSurface(Profiles& profiles, const AcadEntity& axis)
{
    if (!DGM_SurfaceExists(profiles.terrain))
        return {};
    const std::string name = Config_GetPointGroupName();
    if (const auto surface = DGM_GetSurface(profiles.terrain, name))
        return Profiles_SampleSurfaceAlongAxis(profiles.cx, *surface, axis);
    showBox(profiles.cx, BoxKind::Notice, "Keine Oberflaeche " + name + " definiert");
    return {};
}

} // namespace vexa
