#include "terrain_profiles/profiles/update.h"

#include "foundation/command_line.h"
#include "foundation/locks.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/diagram.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/sources.h"

#include <algorithm>
#include <stdexcept>

namespace vexa {
namespace {

/// A profile as it stands in the drawing.
struct StoredProfile {
    std::string id;
    Ref<AcadAnyPolyline> line;
    ProfileSettings settings;
    ProfileMembers members;
};

/// Ends an update that cannot be made, with what is said to the user.
class Refused : public std::runtime_error {
public:
    explicit Refused(const std::string& reason)
        : std::runtime_error(reason + ", Update Profil nicht moeglich!")
    {
    }
};

/// Ends an update that finds too few points for a line. The update adds nothing to what the search for the
/// points has said; an edit of the settings is refused with this text.
class NoLine : public std::runtime_error {
public:
    NoLine() : std::runtime_error("Keine Punktdefinition(en) fuer Gelaende/Profil!") {}
};

void refuse(Context& cx, const std::string& reason)
{
    closingMessage(cx, Refused(reason).what());
}

bool same(const Ref<AcadEntity>& a, const Ref<AcadEntity>& b)
{
    return a && b && a->Exists() && b->Exists() && a->ObjectID() == b->ObjectID();
}

bool isTerrainPoint(const Ref<AcadEntity>& member)
{
    return as<AcadPoint>(member) != nullptr;
}

/// Where only a look is taken, the points that an old record lists are counted without being made members.
enum class ListedPoints { Join, Leave };

bool isMember(const ProfileMembers& members, const Ref<AcadEntity>& entity)
{
    return std::ranges::any_of(members.all, [&](const auto& member) { return same(member, entity); });
}

StoredProfile readProfile(Context& cx, const std::string& id, ListedPoints listed)
{
    const auto line = as<AcadAnyPolyline>(Profile_GetLineFromGroup(cx, id));
    if (!line)
        throw Refused("Profillinie steht nicht mehr zur Verfügung");
    const auto settings = ProfileEED_Read(*line);
    if (!settings)
        throw Refused("Profildaten stehen nicht mehr zur Verfügung");

    if (listed == ListedPoints::Join)
        tagListedPoints(cx, *line, id);
    ProfileMembers members = profileMembers(cx, id);
    if (listed == ListedPoints::Leave)
        for (const auto& point : listedPoints(cx, *line))
            if (!isMember(members, point)) {
                members.all.push_back(point);
                members.points.push_back(point);
            }
    if (members.all.empty())
        throw Refused("Basiselemente stehen nicht mehr zur Verfügung");
    if (!members.axis)
        members.axis = cx.doc().HandleToObject(trim(settings->HandleOfAxis));
    return {id, line, *settings, std::move(members)};
}

/// What a new line and diagram replace.
Entities obsoleteParts(const StoredProfile& profile, const ProfileSources& sources)
{
    Entities obsolete = profile.members.diagram;
    obsolete.push_back(profile.line);
    if (!sources.samples.empty())
        std::ranges::copy_if(profile.members.points, std::back_inserter(obsolete), isTerrainPoint);
    return obsolete;
}

void requireAxis(const StoredProfile& profile)
{
    if (!profile.members.axis)
        throw Refused("Achse steht nicht mehr zur Verfügung");
}

/// What keeps any new drawing from taking the old one's place.
void requireRedrawable(Context& cx, const Entities& obsolete)
{
    // What cannot be erased would stay under its successor, and show what is no longer true.
    if (!lockedLayersOf(cx, obsolete).empty())
        throw Refused("Teile des Profils liegen auf einem gesperrten Layer");
}

std::optional<Type3VexaObjectInfo> lineInfoOf(Context& cx, const Ref<AcadEntity>& line)
{
    // In the settings record's own entry, the axis's handle stands where a role would.
    for (const auto& info : ObjectEvents_GetObjectInfos(line, ObjectEvents_GetObjectGroup(cx, line).xdata))
        if (info.GroupID != profileApplication && hasBits(info.ObjectSubType, role::profileLine))
            return info;
    return {};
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

/// An update found to be possible, before it changes anything.
struct Redraw {
    StoredProfile profile;
    ProfileSources sources;
    ProfilePoints points;
    Entities obsolete;
};

/// Everything that can refuse an update is asked here, so that a refusal leaves the drawing as it was and is
/// known before a change to the settings is let in. Only a re-pick asks the user and changes members.
Redraw plannedRedraw(Profiles& profiles, const Type3VexaObjectInfo& modified, const ProfileUpdate& update,
                     ListedPoints listed)
{
    Context& cx = profiles.cx;
    StoredProfile profile = readProfile(cx, modified.GroupID, listed);
    requireAxis(profile);

    ProfileSources sources = currentSources(profiles, profile, modified.Object, update);
    ProfilePoints points = Profiles_CreateProfilePoints(profiles, *profile.members.axis, sources);
    ProfileSettings& settings = profile.settings;
    settings.HandleOfAxis = profile.members.axis->Handle();
    settings.StationOffset = update.stationOffset.value_or(settings.StationOffset);
    if (lineWasMoved(profile, modified.Object, update.command))
        settings.BasePoint = followedBasePoint(profile, points);
    Entities obsolete = obsoleteParts(profile, sources);
    requireRedrawable(cx, obsolete);
    if (profileVertices(points, settings).size() < 2)
        throw NoLine();
    return {std::move(profile), std::move(sources), std::move(points), std::move(obsolete)};
}

void redraw(Context& cx, Redraw planned)
{
    const StoredProfile& profile = planned.profile;
    const auto line = Profile_CreateLine(cx, profile.id, planned.points, profile.settings);
    if (!line)
        return;
    putOnLayer(*line, profile.line->Layer(), profile.line->Color());
    for (const auto& entity : planned.obsolete)
        if (entity->Exists())
            entity->Delete();

    addTerrainPoints(cx, profile.id, planned.sources.samples);
    Profile_DrawDiagram(
        cx, {profile.id, line, std::move(planned.points), placeManualPoints(cx, profile), profile.settings});
    rememberStyle(cx, profile.settings);
}

void rebuild(Profiles& profiles, const Type3VexaObjectInfo& modified, const ProfileUpdate& update)
{
    if (update.dissolve) {
        const StoredProfile profile = readProfile(profiles.cx, modified.GroupID, ListedPoints::Join);
        return dissolveProfile(profiles.cx, profile.id);
    }
    redraw(profiles.cx, plannedRedraw(profiles, modified, update, ListedPoints::Join));
}

} // namespace

void Profile_Update(Profiles& profiles, const Type3VexaObjectInfo& modified, const ProfileUpdate& update)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope drawingState(cx);
    try {
        rebuild(profiles, modified, update);
    } catch (const Refused& refused) {
        closingMessage(cx, refused.what());
    } catch (const NoLine&) {
    }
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
    return lineInfoOf(cx, line);
}

std::optional<std::string> Profile_CannotFollow(Profiles& profiles, const Ref<AcadEntity>& line)
{
    try {
        const auto info = lineInfoOf(profiles.cx, line);
        if (!info)
            throw Refused("Profillinie steht nicht mehr zur Verfügung");
        // As the update that follows an edit of the line's record: it may sample the surface anew.
        plannedRedraw(profiles, *info, {.pointsChanged = false}, ListedPoints::Leave);
        return {};
    } catch (const Refused& refused) {
        return refused.what();
    } catch (const NoLine& noLine) {
        return noLine.what();
    }
}

std::optional<ProfileSettings> settingsToUpdate(Context& cx, const AcadEntity& line)
{
    auto settings = ProfileEED_Read(line);
    if (!settings)
        refuse(cx, "Profildaten stehen nicht mehr zur Verfügung");
    return settings;
}

} // namespace vexa
