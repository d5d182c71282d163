// What an entity is, where it runs, and how it is moved.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/geometry/curve.h"
#include "workbench/geometry/transform.h"

namespace vexa::workbench {

/// The extended data by which the terrain package knows its contours among the polylines.
constexpr std::string_view contourApplication = "VEXA_CONTOUR";

bool isContour(const Entity& entity);

/// As the file names it: "LWPOLYLINE".
std::string_view fileTypeOf(const Entity& entity);
/// As a selection filter names it, which differs for contours.
std::string_view typeOf(const Entity& entity);
/// As the object model names it: "AcDbPolyline".
std::string classOf(const Entity& entity);

/// In world coordinates; null for an entity that is no curve. `Drawing::curve` keeps the costly ones.
std::shared_ptr<const Curve> makeCurve(const Entity& entity);
/// The same plan and direction, at the height of the curve's start.
Polyline polylineAlong(const Curve& curve);
Polyline polylineThrough(const std::vector<Point3>& points, Polyline::Kind kind, bool closed = false);
/// Closed where it ends with its first vertex.
Polyline contourShape(std::vector<Point3> vertices);
Shape lineOrArc(const Segment& segment);
Tagged pointShape(Point3 position);
Tagged faceShape(Point3 first, Point3 second, Point3 third);

/// From the coordinates of an insert's block to those of its owner.
Transform placementOf(const Drawing& drawing, const Entity& insert);

/// Moves, turns or scales an entity, an insert with its attributes. Throws `HostError` where its shape
/// cannot take that.
void transformEntity(Drawing& drawing, Handle handle, const Transform& transform);
/// The same for a text that is not yet part of a drawing.
void transformText(Entity& text, const Transform& transform);

/// The points behind a property, as `AcadEntity::GetPoints` and `SetPoints` describe them.
std::vector<Point3> pointsOf(const Entity& entity, PointProperty property);
void setPoints(Drawing& drawing, Handle handle, PointProperty property, const std::vector<Point3>& points);

} // namespace vexa::workbench
