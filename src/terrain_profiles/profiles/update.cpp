#include "terrain_profiles/profiles/update.h"

#include "foundation/command_line.h"
#include "foundation/locks.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/diagram.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/sources.h"

#include <algorithm>

namespace vexa {
namespace {

/// A profile as it stands in the drawing.
struct StoredProfile {
    std::string id;
    Ref<AcadAnyPolyline> line;
    ProfileSettings settings;
    ProfileMembers members;
};

void refuse(Context& cx, const std::string& reason)
{
    closingMessage(cx, reason + ", Update Profil nicht moeglich!");
}

bool same(const Ref<AcadEntity>& a, const Ref<AcadEntity>& b)
{
    return a && b && a->Exists() && b->Exists() && a->ObjectID() == b->ObjectID();
}

bool isTerrainPoint(const Ref<AcadEntity>& member)
{
    return as<AcadPoint>(member) != nullptr;
}

std::optional<StoredProfile> readProfile(Context& cx, const std::string& id)
{
    const auto line = as<AcadAnyPolyline>(Profile_GetLineFromGroup(cx, id));
    if (!line) {
        refuse(cx, "Profillinie steht nicht mehr zur Verfügung");
        return {};
    }
    const auto settings = settingsToUpdate(cx, *line);
    if (!settings)
        return {};

    tagListedPoints(cx, *line, id);
    ProfileMembers members = profileMembers(cx, id);
    if (members.all.empty()) {
        refuse(cx, "Basiselemente stehen nicht mehr zur Verfügung");
        return {};
    }
    if (!members.axis)
        members.axis = cx.doc().HandleToObject(trim(settings->HandleOfAxis));
    return StoredProfile{id, line, *settings, std::move(members)};
}

bool pointsHaveChanged(const StoredProfile& profile, const Ref<AcadEntity>& modified)
{
    const Entities& points = profile.members.points;
    return points.size() != profile.line->Coordinates().size() || same(modified, profile.members.axis) ||
           std::ranges::any_of(points, [&](const auto& point) { return same(modified, point); });
}

Entities rePicked(Profiles& profiles, const StoredProfile& profile)
{
    Entities chosen = Profiles_GetPointsBySelection(profiles, profile.members.points);
    ProfileEED_RemoveTag(profiles.cx, profile.members.points, profile.id);
    tagPoints(profiles.cx, chosen, profile.id);
    if (chosen.empty())
        closingMessage(profiles.cx, "Keine Punktdefinition(en) fuer Gelaende!");
    return chosen;
}

ProfileSources currentSources(Profiles& profiles, const StoredProfile& profile,
                              const Ref<AcadEntity>& modified, const ProfileUpdate& update)
{
    // A profile that has lost all its points is sampled anew, unless the user wants to pick.
    const Entities& points = profile.members.points;
    const bool fromSurface = points.empty() ? !update.rePick : isTerrainPoint(points.front());
    if (fromSurface && (update.rePick || update.pointsChanged || pointsHaveChanged(profile, modified)))
        return {.samples = Profiles_GetPointsFromSurface(profiles, *profile.members.axis)};
    return {.entities = update.rePick ? rePicked(profiles, profile) : points};
}

bool lineWasMoved(const StoredProfile& profile, const Ref<AcadEntity>& modified, std::string_view command)
{
    return same(modified, profile.line) &&
           (equalsIgnoreCase(command, "MOVE") || equalsIgnoreCase(command, "GRIP_MOVE"));
}

/// The base point under which the new line starts where the old one now does.
Point3 followedBasePoint(const StoredProfile& profile, const ProfilePoints& points)
{
    const auto vertices = profileVertices(points, profile.settings);
    const Point3 base = profile.settings.BasePoint;
    if (vertices.empty())
        return base;
    const Point3 start = profile.line->StartPoint();
    return base + Point3{start.x - vertices.front().x, start.y - vertices.front().y, 0};
}

ProfilePoints placeManualPoints(Context& cx, const StoredProfile& profile)
{
    ProfilePoints placed;
    for (const ManualPoint& point : profile.members.manualPoints) {
        const Point3 position = profile.settings.position(point.distance, point.height);
        const LayersUnlocked unlocked(cx, {point.entity});
        attempt([&] { point.entity->SetPoints(PointProperty::Coordinates, {position}); });
        placed.push_back({.Height = point.height, .Dist0 = point.distance});
    }
    return placed;
}

void redraw(Context& cx, const StoredProfile& profile, const ProfileSources& sources, ProfilePoints points)
{
    Entities obsolete = profile.members.diagram;
    obsolete.push_back(profile.line);
    if (!sources.samples.empty())
        std::ranges::copy_if(profile.members.points, std::back_inserter(obsolete), isTerrainPoint);
    // What cannot be erased would stay under its successor, and show what is no longer true.
    if (!lockedLayersOf(cx, obsolete).empty())
        return refuse(cx, "Teile des Profils liegen auf einem gesperrten Layer");

    const auto line = Profile_CreateLine(cx, profile.id, points, profile.settings);
    if (!line)
        return;
    putOnLayer(*line, profile.line->Layer(), profile.line->Color());
    for (const auto& entity : obsolete)
        if (entity->Exists())
            entity->Delete();

    addTerrainPoints(cx, profile.id, sources.samples);
    Profile_DrawDiagram(
        cx, {profile.id, line, std::move(points), placeManualPoints(cx, profile), profile.settings});
    rememberStyle(cx, profile.settings);
}

} // namespace

void Profile_Update(Profiles& profiles, const Type3VexaObjectInfo& modified, const ProfileUpdate& update)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope drawingState(cx);

    auto profile = readProfile(cx, modified.GroupID);
    if (!profile)
        return;
    if (update.dissolve)
        return dissolveProfile(cx, profile->id);
    if (!profile->members.axis)
        return refuse(cx, "Achse steht nicht mehr zur Verfügung");

    const ProfileSources sources = currentSources(profiles, *profile, modified.Object, update);
    ProfilePoints points = Profiles_CreateProfilePoints(profiles, *profile->members.axis, sources);
    ProfileSettings& settings = profile->settings;
    settings.HandleOfAxis = profile->members.axis->Handle();
    settings.StationOffset = update.stationOffset.value_or(settings.StationOffset);
    if (lineWasMoved(*profile, modified.Object, update.command))
        settings.BasePoint = followedBasePoint(*profile, points);
    redraw(cx, *profile, sources, std::move(points));
}

void Profile_UpdateSelected(Profiles& profiles, const Ref<AcadEntity>& line, const ProfileUpdate& update)
{
    if (const auto info = line ? profileLineInfo(profiles.cx, line) : std::nullopt)
        Profile_Update(profiles, *info, update);
}

std::optional<Type3VexaObjectInfo> profileLineInfo(Context& cx, const Ref<AcadEntity>& line)
{
    if (!Profile_IsProfile(line)) {
        refuse(cx, "Selektiertes Element ist keine (updatebare) Profillinie");
        return {};
    }
    // In the settings record's own entry, the axis's handle stands where a role would.
    for (const auto& info : ObjectEvents_GetObjectInfos(line, ObjectEvents_GetObjectGroup(cx, line).xdata))
        if (info.GroupID != profileApplication && hasBits(info.ObjectSubType, role::profileLine))
            return info;
    return {};
}

std::optional<ProfileSettings> settingsToUpdate(Context& cx, const AcadEntity& line)
{
    auto settings = ProfileEED_Read(line);
    if (!settings)
        refuse(cx, "Profildaten stehen nicht mehr zur Verfügung");
    return settings;
}

} // namespace vexa
