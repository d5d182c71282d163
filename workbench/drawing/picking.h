// Finding entities as a user points at them. Only what is shown can be found.
#pragma once

#include "workbench/drawing/drawing.h"

namespace vexa::workbench {

using EntityTest = std::function<bool(const Entity&)>;

/// The nearest within reach in plan, the topmost of equally near ones; null where there is none.
const Entity* pick(const Drawing& drawing, Point3 point, double reach, const EntityTest& wanted = {});

enum class WindowMode { Inside, Crossing };

std::vector<const Entity*> inWindow(const Drawing& drawing, const Extent& window, WindowMode mode);

/// The nearest end point, vertex or insertion point within reach.
std::optional<Point3> snapPoint(const Drawing& drawing, Point3 point, double reach);

} // namespace vexa::workbench
