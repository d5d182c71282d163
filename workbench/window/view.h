// Which part of the plan a picture shows.
#pragma once

#include "workbench/geometry/transform.h"

namespace vexa::workbench {

/// Pixels count from the top left. They are reached in doubles, so that Qt never sees a national coordinate.
struct View {
    Point3 center;
    double scale = 1; ///< pixels to a drawing unit
    int width = 1;
    int height = 1;

    /// With a small margin. An empty extent gives the surroundings of the origin.
    static View showing(const Extent& extent, int width, int height);

    Transform toPixels() const;
    Point3 toWorld(Point2 pixel) const;
    Extent window() const;

    /// What lies under the pixel stays there.
    View zoomed(double factor, Point2 pixel) const;
    View panned(Point2 byPixels) const;

    bool operator==(const View&) const = default;
};

} // namespace vexa::workbench
