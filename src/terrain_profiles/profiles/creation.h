// Making a new profile.
#pragma once

#include "terrain_profiles/profiles/line.h"

namespace vexa {

/// Asks for the axis, the points and the base point, and draws the profile in the drawing's remembered style.
void Profile_Create(Profiles& profiles);

/// Draws a profile of these sources, asking for the base point where none is given. Of the settings it takes
/// the style and the labels; the style becomes the drawing's.
void Profile_Create(Profiles& profiles, AcadEntity& axis, const ProfileSources& sources,
                    ProfileSettings settings, std::optional<Point3> basePoint);

} // namespace vexa
