/*
 * Turns survey blocks, point entities and surface samples into sorted profile points and draws the
 * profile line through them. Profiles_CreateProfilePoints settles height, distance and visibility
 * of each point; baseHeightFor and profileVertices then pass over those that are not shown.
 * Profile_CreateLine needs the profile's group to exist already, and addTerrainPoints marks its
 * points with the same id.
 */
#include "terrain_profiles/profiles/line.h"

#include "foundation/configuration.h"
#include "foundation/geometry.h"
#include "foundation/layers.h"
#include "platform/numbers.h"
#include "points/attributes.h"
#include "points/point_data.h"
#include "terrain_profiles/profiles/members.h"

#include <algorithm>
#include <cmath>

namespace vexa {
namespace {

/// A block shows its height rounded. Its record has the millimetres, unless the text was changed by hand.
double exactHeight(const Points& points, AcadBlockReference& block, double shown)
{
    const XData record = Point_XData_GetOrRepair(points, block, Repair::InMemory);
    const double exact = numberOf(record[pointItem::height].value).value_or(0);
    // With 12.347 in the record, a block showing 12.35 matches at two decimals and yields 12.347.
    // One edited to 12.40 matches at none and keeps 12.40. A recorded 0 counts as no record.
    for (int decimals = 0; decimals <= 3; ++decimals)
        if (exact != 0 && parseNumber(fixedText(exact, decimals)) == shown)
            return exact;
    return shown;
}

} // namespace

ProfilePoints Profiles_CreateProfilePoints(Profiles& profiles, const AcadEntity& axis,
                                           const ProfileSources& sources)
{
    Context& cx = profiles.cx;
    const bool showZero = !cx.form().ticked("CHK_Config_Profil_RemoveZeroHeights");
    ProfilePoints points;
    const auto add = [&](Point3 position, double height, std::string number = {}) {
        points.push_back({height, Acad_StationOnCurve(cx, axis, position), std::move(number),
                          showZero || std::abs(height) >= 0.0001});
    };

    for (const auto& entity : sources.entities) {
        if (const auto block = as<AcadBlockReference>(entity)) {
            const TypeVexaPoint point = Point_GetPropertiesFromBlock(profiles.points, *block);
            add(block->InsertionPoint(), exactHeight(profiles.points, *block, point.Z.value_or(0)),
                point.PointNumber);
        } else if (const auto point = as<AcadPoint>(entity)) {
            add(point->Coordinates(), point->Coordinates().z);
        }
    }
    for (const Point3 sample : sources.samples)
        add(sample, sample.z);
    // The line joins its vertices in this order. Points at the same distance stay as they were
    // added, entities before samples.
    std::ranges::stable_sort(points, {}, &Type3ProfilePoint::Dist0);
    return points;
}

double baseHeightFor(const ProfilePoints& points)
{
    double lowest = 9999999.99;
    for (const Type3ProfilePoint& point : points)
        if (point.Show)
            lowest = std::min(lowest, point.Height);
    // A lowest point of 12.3 gives 12, and -3.2 gives -5: floor goes to -4 and a negative height
    // takes one more off. With no point shown, the start value remains and 9999999 comes out.
    return std::floor(lowest) - (lowest < 0 ? 1 : 0);
}

std::vector<Point2> profileVertices(const ProfilePoints& points, const ProfileSettings& settings)
{
    std::vector<Point2> vertices;
    for (const Type3ProfilePoint& point : points)
        if (point.Show)
            vertices.push_back(settings.position(point.Dist0, point.Height).plan());
    return vertices;
}

Ref<AcadLWPolyline> Profile_CreateLine(Context& cx, std::string_view profileId, const ProfilePoints& points,
                                       const ProfileSettings& settings)
{
    const auto vertices = profileVertices(points, settings);
    const auto group = cx.doc().Groups().Item(profileId);
    if (vertices.size() < 2 || !group)
        return nullptr;

    const std::string layer = Config_GetProfilLayer1(cx);
    Ref<AcadLWPolyline> line;
    // The polyline needs its vertices before ProfileEED_TagLine, which records where they lie. The
    // layer comes last, because it may be locked.
    const bool complete = attempt([&] {
        line = cx.modelSpace().AddLightWeightPolyline(vertices);
        ProfileEED_TagLine(*line, profileId);
        ProfileEED_Write(*line, settings);
        group->AppendItems({line});
        putOnLayer(*line, layer);
    });
    // A line with only part of its setup is taken out of the drawing again. It is still null where
    // the polyline itself could not be made.
    if (line && !complete)
        attempt([&] { line->Delete(); });
    return complete ? line : nullptr;
}

void addTerrainPoints(Context& cx, std::string_view profileId, const std::vector<Point3>& samples)
{
    if (samples.empty())
        return;
    const std::string layer = Acad_EnsureLayer(cx, Config_GetDgmPointGroupName(), 7, {.makeCurrent = true});
    // One attempt for each sample, so that a refused point does not cost the others. The record is
    // written before the point moves to a layer that may be locked.
    for (const Point3 sample : samples) {
        attempt([&] {
            const auto point = cx.modelSpace().AddPoint(sample);
            ProfileEED_Tag(*point, profileId, ProfileRole::TerrainPoint);
            point->SetLayer(layer);
        });
    }
}

} // namespace vexa
