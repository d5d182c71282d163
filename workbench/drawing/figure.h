// What an entity looks like, in the few terms that the painter, the extents and picking all share.
#pragma once

#include "workbench/drawing/hatch.h"
#include "workbench/drawing/shapes.h"

namespace vexa::workbench {

struct Stroke {
    std::shared_ptr<const Curve> curve;
    double width = 0;
};

/// One line of text.
struct Label {
    std::string text;
    /// From text coordinates, in which the anchor is the origin and a capital is 1 high.
    Transform frame;
    double alongShare = 0;  ///< how much of the text's width lies before the anchor
    double upShare = 0;     ///< how far the baseline lies below it
    double fittedWidth = 0; ///< where the text is stretched to a given width

    /// In text coordinates, estimated from its characters.
    Extent roughExtent() const;
};

struct Placement {
    Handle block = 0;
    Transform transform;
    std::vector<Point3> clip; ///< in the block's coordinates
};

/// In the coordinates of the entity's owner. An insert's attributes are entities of their own.
struct Figure {
    std::vector<Stroke> strokes;
    std::vector<Point3> dots;
    std::vector<Label> labels;
    std::vector<HatchFill> fills;
    std::vector<Placement> blocks;
};

Figure figureOf(const Drawing& drawing, const Entity& entity);
/// Whether a block's references show this entity of it, as they do not its attribute definitions.
bool isPartOfBlock(const Entity& entity);
std::vector<const Entity*> attributesOf(const Drawing& drawing, const Entity& entity);

/// With an insert's attributes. Empty for an entity that shows nothing.
Extent extentOf(const Drawing& drawing, const Entity& entity);

} // namespace vexa::workbench
