/*
 * Marks entities as members of a profile and finds them again. The name of the profile's group is
 * also the application name of the record on each member, so an id leads to the group as well as
 * to all members. ProfileEED_CreateAxisTag has to come first, since it makes that id; the tagging
 * functions then write records, and profileMembers sorts the tagged entities by the role in them.
 * dissolveProfile and Profile_Purge take the records away again and delete the group last.
 */
#include "terrain_profiles/profiles/members.h"

#include "foundation/groups.h"
#include "foundation/locks.h"
#include "foundation/selection_sets.h"
#include "platform/numbers.h"
#include "terrain_profiles/profiles/settings.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace vexa {
namespace {

constexpr std::string_view profilePrefix = "VexaProf";
// Stored in drawings. With another text here, lines that are already drawn would no longer be
// recognised, and Profile_LineAsDrawn would answer true for them wherever they lie.
constexpr std::string_view placeMark = "Lage ";

/// A fingerprint of the vertices in plan, to a tenth of a millimetre.
std::string placeOf(const AcadAnyPolyline& line)
{
    // FNV-1a over the bytes of each rounded coordinate. The order of the vertices counts, so a
    // reversed line gets another print; heights do not count.
    std::uint64_t print = 14695981039346656037U;
    for (const Point3 vertex : line.Coordinates()) {
        for (const double value : {vertex.x, vertex.y}) {
            const double tenths = std::round(value * 1e4);
            // A coordinate of -0.00001 rounds to -0.0, which equals 0.0 but has other bits.
            // Without this step the two would give different prints for the same place.
            const auto bits = std::bit_cast<std::uint64_t>(tenths == 0 ? 0.0 : tenths);
            for (int shift = 0; shift < 64; shift += 8)
                print = (print ^ ((bits >> shift) & 0xff)) * 1099511628211U;
        }
    }
    return fmt::format("{:016x}", print);
}

// The layout that the readers below rely on: id at index 0, role at 1, a count at 2. Whatever a
// role adds starts at index 3.
XData memberRecord(std::string_view profileId, ProfileRole role)
{
    const int count = role == ProfileRole::Axis || role == ProfileRole::SurveyPoint ? 1 : 2;
    return {{xcode::application, std::string(profileId)},
            {xcode::int32, static_cast<int>(role)},
            {xcode::int16, count}};
}

ProfileRole roleIn(const XData& record)
{
    return static_cast<ProfileRole>(record.size() > 1 ? integerOf(record[1].value).value_or(0) : 0);
}

void sortIn(ProfileMembers& members, const Ref<AcadEntity>& member, const XData& record)
{
    using enum ProfileRole;
    const ProfileRole role = roleIn(record);
    if (role == Axis) {
        members.axis = member;
    } else if (role == SurveyPoint || role == TerrainPoint) {
        members.points.push_back(member);
    } else if (role == ManualPoint) {
        // This branch must stay ahead of the range test below, because ManualPoint lies between
        // XAxis and LastDiagramElement and would otherwise land in the diagram, which is drawn
        // anew. A record without distance and height at 3 and 4 leaves its entity in members.all
        // only.
        if (record.size() > 4)
            members.manualPoints.push_back(
                {member, numberOf(record[3].value).value_or(0), numberOf(record[4].value).value_or(0)});
    } else if (role == Line || (role >= XAxis && role <= LastDiagramElement)) {
        members.diagram.push_back(member);
    }
}

} // namespace

std::optional<std::string> ProfileEED_CreateAxisTag(Context& cx, AcadEntity& axis)
{
    const auto group = createStampedGroup(cx, profilePrefix, axis.Handle());
    if (!group)
        return {};
    if (attempt([&] { axis.SetXData(memberRecord(group->Name(), ProfileRole::Axis)); }))
        return group->Name();
    // Without its axis the new id is of no use, so the empty group goes too.
    group->Delete();
    return {};
}

void ProfileEED_Tag(AcadEntity& member, std::string_view profileId, ProfileRole role)
{
    attempt([&] { member.SetXData(memberRecord(profileId, role)); });
}

void ProfileEED_TagManualPoint(const ManualPoint& point, std::string_view profileId)
{
    XData record = memberRecord(profileId, ProfileRole::ManualPoint);
    record.push_back({xcode::real, point.distance});
    record.push_back({xcode::real, point.height});
    attempt([&] { point.entity->SetXData(record); });
}

void ProfileEED_TagLine(AcadAnyPolyline& line, std::string_view profileId)
{
    XData record = memberRecord(profileId, ProfileRole::Line);
    // Taken from the vertices as they are at this moment. Tagging a line again after a move would
    // make the new place count as the drawn one.
    record.push_back({xcode::text, std::string(placeMark) + placeOf(line)});
    attempt([&] { line.SetXData(record); });
}

bool Profile_LineAsDrawn(const AcadAnyPolyline& line)
{
    const XData all = line.GetXData("");
    // The records of all applications come as one flat list, so each position is tried as the
    // start of a member record: id at i, role at i + 1, place at i + 3. The settings record under
    // profileApplication is passed over. The first match decides.
    for (std::size_t i = 0; i + 3 < all.size(); ++i) {
        const std::string application = all[i].code == xcode::application ? textOf(all[i].value) : "";
        const std::string place = all[i + 3].code == xcode::text ? textOf(all[i + 3].value) : "";
        if (application.starts_with(profilePrefix) && application != profileApplication &&
            integerOf(all[i + 1].value) == static_cast<int>(ProfileRole::Line) &&
            place.starts_with(placeMark))
            return place.substr(placeMark.size()) == placeOf(line);
    }
    return true;
}

void tagPoints(Context& cx, const Entities& points, std::string_view profileId)
{
    // Has to live until the loop is done, since the records are written to entities whose layers
    // may be locked.
    const LayersUnlocked unlocked(cx, points);
    for (const auto& point : points) {
        if (as<AcadBlockReference>(point))
            ProfileEED_Tag(*point, profileId, ProfileRole::SurveyPoint);
        else if (as<AcadPoint>(point))
            ProfileEED_Tag(*point, profileId, ProfileRole::TerrainPoint);
    }
}

void ProfileEED_RemoveTag(Context& cx, const Entities& members, std::string_view application)
{
    const LayersUnlocked unlocked(cx, members);
    for (const auto& member : members)
        attempt([&] { clearXData(*member, application); });
}

Entities listedPoints(Context& cx, const AcadEntity& line)
{
    Entities points;
    for (const std::string& handle : listedPointHandles(line))
        if (auto point = cx.doc().HandleToObject(handle);
            as<AcadBlockReference>(point) || as<AcadPoint>(point))
            points.push_back(std::move(point));
    return points;
}

void tagListedPoints(Context& cx, const AcadEntity& line, std::string_view profileId)
{
    tagPoints(cx, listedPoints(cx, line), profileId);
}

ProfileMembers profileMembers(Context& cx, std::string_view profileId)
{
    ProfileMembers members{.all = entitiesWithXData(cx, profileId)};
    // Sorting keeps the order of this list, so points, manual points and diagram elements all come
    // out newest first.
    std::ranges::reverse(members.all);
    for (const auto& member : members.all)
        sortIn(members, member, member->GetXData(profileId));
    return members;
}

Ref<AcadEntity> Profile_GetLineFromGroup(Context& cx, std::string_view profileId)
{
    const auto group = cx.doc().Groups().Item(profileId);
    return group && group->Count() == 1 ? group->Items().front() : nullptr;
}

void dissolveProfile(Context& cx, std::string_view profileId)
{
    const Entities members = entitiesWithXData(cx, profileId);
    const LayersUnlocked unlocked(cx, members);
    for (const auto& member : members) {
        // Read before the records are cleared, because the role is stored in the very record that
        // goes. The line loses its settings record as well, so that nothing marks it as a profile
        // any more.
        const ProfileRole role = roleIn(member->GetXData(profileId));
        attempt([&] {
            clearXData(*member, profileId);
            if (role == ProfileRole::Line)
                clearXData(*member, profileApplication);
            else if (role == ProfileRole::TerrainPoint)
                member->Delete();
        });
    }
    if (const auto group = cx.doc().Groups().Item(profileId))
        group->Delete();
}

void Profile_Purge(Context& cx, std::string_view profileId)
{
    const auto group = cx.doc().Groups().Item(profileId);
    // Profile_CreateLine puts the line into the group, so a group with content means that the
    // creation succeeded. This makes the call harmless after a success.
    if (!group || group->Count() > 0)
        return;
    Entities members = entitiesWithXData(cx, profileId);
    std::ranges::reverse(members);
    const LayersUnlocked unlocked(cx, members);
    for (const auto& member : members) {
        attempt([&] {
            clearXData(*member, profileId);
            // Another profile may share a terrain point, and other programs may mark it.
            if (as<AcadPoint>(member) && member->GetXData("").empty())
                member->Delete();
        });
    }
    group->Delete();
}

void putOnLayer(AcadEntity& entity, std::string_view layer, int color)
{
    attempt([&] {
        entity.SetColor(color);
        entity.SetLinetype("BYLAYER");
        entity.SetLineweight(acLnWtByLayer);
        entity.SetLayer(layer); // last, since it may be locked
    });
}

} // namespace vexa
