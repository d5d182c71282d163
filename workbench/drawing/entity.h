// Entities and records as plain values. Angles are degrees here, as in the file, so that none is rounded
// on its way through.
#pragma once

#include "platform/entities.h"
#include "workbench/drawing/tags.h"
#include "workbench/geometry/vector.h"

namespace vexa::workbench {

struct Line {
    Point3 start;
    Point3 end;

    bool operator==(const Line&) const = default;
};

/// This and the following shapes hold their points in the object coordinates of the entity's normal.
struct Circle {
    Point3 center;
    double radius = 0;

    bool operator==(const Circle&) const = default;
};

struct Arc {
    Point3 center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;

    bool operator==(const Arc&) const = default;
};

struct Text {
    enum class Kind { Plain, Definition, Attribute };
    static constexpr int invisibleFlag = 1;
    static constexpr int constantFlag = 2;

    Kind kind = Kind::Plain;
    int flags = 0;
    int horizontal = 0; ///< left, centre, right, aligned, middle, fit
    int vertical = 0;   ///< baseline, bottom, middle, top
    Point3 position;
    Point3 alignment;
    double height = 1;
    double rotation = 0;
    double widthFactor = 1;
    std::string text;
    std::string tag;

    bool isAligned() const { return horizontal != 0 || vertical != 0; }
    bool isFitted() const { return horizontal == 3 || horizontal == 5; }
    Point3 anchor() const { return isAligned() && !isFitted() ? alignment : position; }
    bool operator==(const Text&) const = default;
};

struct Insert {
    std::string block;
    Point3 position;
    Point3 scale{1, 1, 1};
    double rotation = 0;
    std::vector<Handle> attributes;
    Handle sequenceEnd = 0;

    bool operator==(const Insert&) const = default;
};

struct Vertex {
    Point3 point;
    double bulge = 0;
    double startWidth = 0;
    double endWidth = 0;
    int flags = 0;
    Handle handle = 0; ///< where the vertex came as an entity of its own
    Tags extra;

    bool operator==(const Vertex&) const = default;
};

struct Polyline {
    /// The last two are in world coordinates.
    enum class Kind { Lightweight, Flat, Spatial, Mesh };
    static constexpr int closedFlag = 1;

    Kind kind = Kind::Lightweight;
    int flags = 0;
    double elevation = 0;
    double width = 0; ///< of the segments that have none of their own
    std::vector<Vertex> vertices;
    Handle sequenceEnd = 0;
    Point2 anchor; ///< means nothing, but the old style has it

    bool closed() const { return flags & closedFlag; }
    bool isPlanar() const { return kind == Kind::Lightweight || kind == Kind::Flat; }
    bool operator==(const Polyline&) const = default;
};

/// Every other entity, kept as its tags from its own subclass on. Points, faces, splines, hatches,
/// dimensions and multi-line texts are read from these where they are needed.
struct Tagged {
    std::string type;
    Tags tags;

    bool operator==(const Tagged&) const = default;
};

using Shape = std::variant<Line, Circle, Arc, Text, Insert, Polyline, Tagged>;

/// Where in the file a tag that is not modelled belongs.
enum class Part { Links, Common, Shape, Attribute, Trailer };

/// No file has this group code.
constexpr int partCode = -1;

inline Tag partMarker(Part part)
{
    return {partCode, static_cast<int>(part)};
}

struct Entity {
    Handle handle = 0;
    Handle owner = 0;       ///< its block record; for an attribute, its insert
    std::int64_t order = 0; ///< lower ones are drawn first
    std::string layer = "0";
    std::string linetype; ///< empty is by layer
    int color = acByLayer;
    int lineweight = acLnWtByLayer;
    double linetypeScale = 1;
    bool visible = true;
    Point3 normal = worldZ;
    Shape shape;
    XData xdata;
    /// The tags that are not modelled: first its links, then the others behind the markers of their parts.
    Tags extra;

    template <class T>
    const T* as() const
    {
        return std::get_if<T>(&shape);
    }
    /// Its tags where it is kept as such and has that type.
    const Tags* tagsOf(std::string_view type) const
    {
        const auto* tagged = as<Tagged>();
        return tagged && tagged->type == type ? &tagged->tags : nullptr;
    }
    bool operator==(const Entity&) const = default;
};

/// The lists in which a drawing keeps all that is no entity.
enum class Table {
    Viewport,
    Linetype,
    Layer,
    TextStyle,
    View,
    Ucs,
    Application,
    DimStyle,
    Block,
    BlockBegin, ///< named like its block, as is the end
    BlockEnd,
    TableHead,
    Group,
    Variable, ///< what the sibling servers keep with the drawing
    Object,
    Header,  ///< the header's variables; these and the sections have no handle in the file
    Section, ///< those that are carried through whole
};

struct Record {
    Table table = Table::Object;
    std::string name; ///< of an object, its type
    Tags tags;
    Handle handle = 0;
    Handle owner = 0;
    std::int64_t order = 0;
    Tags links; ///< its reactors and its extension dictionary
    XData xdata;

    bool operator==(const Record&) const = default;
};

/// One callable made of several, for visiting a shape.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

} // namespace vexa::workbench
