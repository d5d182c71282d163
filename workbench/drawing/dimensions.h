// Aligned and ordinate dimensions, and the blocks that show them.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/geometry/transform.h"

namespace vexa::workbench {

/// Group codes of a dimension style.
namespace dimvar {
constexpr int scale = 40;
constexpr int textHeight = 140;
} // namespace dimvar

std::string currentDimStyle(const Drawing& drawing);

Tagged alignedDimension(Point3 first, Point3 second, Point3 textPosition, const std::string& style);
/// Measures along the Y axis of the coordinate system, or along its X axis. The points are world points.
Tagged ordinateDimension(const Transform& system, Point3 feature, Point3 leaderEnd, bool measuresX,
                         const std::string& style);

/// The dimension's own override, or else its style's value.
double dimensionValue(const Drawing& drawing, const Entity& dimension, int code);
void overrideDimensionValue(Drawing& drawing, Handle dimension, int code, double value);

/// Null for an entity that is no dimension.
const Record* dimensionBlock(const Drawing& drawing, const Entity& entity);
/// The same where the block shows this dimension alone.
const Record* ownDimensionBlock(const Drawing& drawing, const Entity& entity);
/// Draws the block of an aligned or ordinate dimension anew; other kinds keep theirs.
void redrawDimension(Drawing& drawing, Handle dimension);

} // namespace vexa::workbench
