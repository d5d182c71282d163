/*
 * Converts between the plan, where y points up, and the pixels of a picture, where y points down.
 * Zooming and panning leave the view as it is and return a new one.
 */
#include "workbench/window/view.h"

namespace vexa::workbench {
namespace {

/// Closer than a micrometre to a pixel, the steps of a double would begin to show.
double withinLimits(double scale)
{
    return std::clamp(scale, 1e-9, 1e6);
}

} // namespace

View View::showing(const Extent& extent, int width, int height)
{
    constexpr double filled = 0.94;
    Extent shown = extent.empty() ? Extent{{0, 0}, {100, 100}} : extent;
    // A single point has no size to fit, so it gets some surroundings. A level line passes, and
    // its height of 0 is raised to `tolerance` for the division.
    if (shown.width() < tolerance && shown.height() < tolerance)
        shown = shown.grown(10);
    const double scale =
        std::min(width / std::max(shown.width(), tolerance), height / std::max(shown.height(), tolerance));
    return {shown.center(), withinLimits(filled * scale), width, height};
}

Transform View::toPixels() const
{
    return {{width / 2.0 - center.x * scale, height / 2.0 + center.y * scale}, {scale, 0}, {0, -scale}, {}};
}

Point3 View::toWorld(Point2 pixel) const
{
    return {center.x + (pixel.x - width / 2.0) / scale, center.y - (pixel.y - height / 2.0) / scale};
}

Extent View::window() const
{
    return Extent::of(toWorld({0, 0}), toWorld({1.0 * width, 1.0 * height}));
}

View View::zoomed(double factor, Point2 pixel) const
{
    const Point3 fixed = toWorld(pixel);
    const double newScale = withinLimits(scale * factor);
    // With the pixel over x 60 and the centre at 100, doubling the scale moves the centre to 80.
    // Using the limited scale keeps the picture still once a limit is reached.
    return {fixed + (center - fixed) * (scale / newScale), newScale, width, height};
}

View View::panned(Point2 byPixels) const
{
    return {center + Point3{-byPixels.x, byPixels.y} * (1 / scale), scale, width, height};
}

} // namespace vexa::workbench
