// Drawing a profile anew from the settings on its line, after its axis, its points or the line have changed.
#pragma once

#include "foundation/classification.h"
#include "terrain_profiles/profiles/line.h"

namespace vexa {

struct ProfileUpdate {
    /// False leaves it to the update to find out whether the surface must be sampled again.
    bool pointsChanged = true;
    /// The user adds and removes survey points.
    bool rePick = false;
    /// The command that has modified the member.
    std::string command;
    /// Replaces the stored one.
    std::optional<double> stationOffset;
    /// Turns the profile into plain drawing objects instead.
    bool dissolve = false;
};

/// The line and the diagram are replaced only once the new line exists.
void Profile_Update(Profiles& profiles, const Type3VexaObjectInfo& modified, const ProfileUpdate& update);
/// The same for an entity that should be a profile line.
void Profile_UpdateSelected(Profiles& profiles, const Ref<AcadEntity>& line,
                            const ProfileUpdate& update = {});

/// The entity as the line of its profile. One without a settings record is reported.
std::optional<Type3VexaObjectInfo> profileLineInfo(Context& cx, const Ref<AcadEntity>& line);
/// Why the update that follows an edit of a line's settings would be refused: the text of that refusal.
/// Nothing where it would not.
std::optional<std::string> Profile_CannotFollow(Profiles& profiles, const Ref<AcadEntity>& line);
/// A record that cannot be read is reported.
std::optional<ProfileSettings> settingsToUpdate(Context& cx, const AcadEntity& line);

} // namespace vexa
