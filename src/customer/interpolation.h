// Lifting a flat polyline to the heights of the survey points that it runs through.
#pragma once

namespace vexa {

struct Points;

/// Adds a 3D polyline through the vertices of one that the user picks. A vertex closer to a survey point than
/// the tolerance, in X and in Y, takes its height; the others are interpolated along the line.
void Ind_Lindgrav_LWPlineInterpolateBetweenPoints(Points& points, double tolerance);

} // namespace vexa
