// The profile line, and the points it is drawn through.
#pragma once

#include "terrain_profiles/profiles/profiles.h"
#include "terrain_profiles/profiles/settings.h"

namespace vexa {

/// What a profile is taken from. Gathering it changes nothing in the drawing, so that the user can still
/// cancel, and an update can still fail, without leaving a trace.
struct ProfileSources {
    Entities entities;           ///< survey-point blocks, or the terrain points that the profile has
    std::vector<Point3> samples; ///< places on the surface that are to become terrain points

    bool empty() const { return entities.empty() && samples.empty(); }
};

struct Type3ProfilePoint {
    double Height = 0;
    double Dist0 = 0; ///< along the axis from its start
    std::string VexaPointNumber;
    bool Show = true; ///< false for a point without a height, where the user leaves those out
};

using ProfilePoints = std::vector<Type3ProfilePoint>;

/// In the order of their distances along the axis.
ProfilePoints Profiles_CreateProfilePoints(Profiles& profiles, const AcadEntity& axis,
                                           const ProfileSources& sources);
/// A whole height below the points that are shown.
double baseHeightFor(const ProfilePoints& points);
std::vector<Point2> profileVertices(const ProfilePoints& points, const ProfileSettings& settings);

/// Draws the line with its records and puts it into the profile's group. Nothing where the host refuses it,
/// as it does with fewer than two vertices.
Ref<AcadLWPolyline> Profile_CreateLine(Context& cx, std::string_view profileId, const ProfilePoints& points,
                                       const ProfileSettings& settings);
/// Draws the samples as terrain points of the profile.
void addTerrainPoints(Context& cx, std::string_view profileId, const std::vector<Point3>& samples);

} // namespace vexa
