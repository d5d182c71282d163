// The three ways for a profile to get its points. None of them changes the drawing.
#pragma once

#include "terrain_profiles/profiles/line.h"

namespace vexa {

/// Asks which way, and goes it.
ProfileSources Profiles_GetPoints(Profiles& profiles, const AcadEntity& axis);

/// Each pick adds a survey point to the members, or takes it out again.
Entities Profiles_GetPointsBySelection(Profiles& profiles, const Entities& members);
/// Asks for a distance, and finds the survey points that lie within it of the axis in plan.
Entities Profiles_GetPointsFromVexaPointsByDist(Profiles& profiles, const AcadEntity& axis);
/// The places on the surface under the axis. A missing surface is reported.
std::vector<Point3> Profiles_GetPointsFromSurface(Profiles& profiles, const AcadEntity& axis);

} // namespace vexa
