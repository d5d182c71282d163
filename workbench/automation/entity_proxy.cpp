/*
 * Does the work behind the entity proxies on one entity of an open drawing. Constructing an
 * EntityAccess turns the handle into a live entity or throws, and its methods then check their
 * arguments and the layer's lock before they change the drawing. Offsetting and exploding derive
 * new shapes from the entity or its curve and add them through addLikeThis, which gives them the
 * looks of the original; the original itself stays. Highlighting is apart from this: it touches
 * what is kept with the open drawing, not its content.
 */
#include "workbench/automation/entity_proxy.h"

#include "platform/text.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"

namespace vexa::workbench {
namespace {

constexpr std::string_view noParallel = "Das Objekt kann nicht versetzt werden";

// A caller can keep a reference longer than the entity exists, so a handle that finds nothing is
// an expected case with its own message.
const Entity& requireEntity(const Drawing& drawing, Handle handle)
{
    const Entity* entity = drawing.find(handle);
    require(entity, "Das Objekt wurde gelöscht");
    return *entity;
}

void requireOwnEntity(const Entity& entity)
{
    require(fileTypeOf(entity) != "ATTRIB", "Ein Attribut gehört zu seinem Block");
}

// Works on its own copy, so centre and angles stay and only the radius changes. Radius 5 with 2
// inwards gives 3; with 6 it would be -1 and is refused.
template <class Round>
Round concentric(Round shape, double inwards)
{
    shape.radius -= inwards;
    require(shape.radius > tolerance, noParallel);
    return shape;
}

} // namespace

EntityAccess::EntityAccess(const SharedDrawing& open, Handle handle)
    : m_open(open), m_drawing(open->drawing()), m_entity(requireEntity(m_drawing, handle))
{
}

void EntityAccess::requireEditable() const
{
    // Where the owner is itself an entity, as the insert is for its attributes, the owner's layer
    // decides; otherwise the entity's own layer does.
    const Entity* holder = m_drawing.find(m_entity.owner);
    require(!isLocked(m_drawing, holder ? *holder : m_entity), "Das Objekt liegt auf einem gesperrten Layer");
}

void EntityAccess::edit(const std::function<void(Entity&)>& change) const
{
    requireEditable();
    m_drawing.edit(m_entity.handle, change);
}

void EntityAccess::transform(const Transform& transform) const
{
    requireEditable();
    transformEntity(m_drawing, m_entity.handle, transform);
}

void EntityAccess::setLayer(std::string_view name) const
{
    const Record& layer = requireRecord(m_drawing, Table::Layer, name);
    // The record's spelling of the name is stored, so layer names on entities agree with the
    // table.
    edit([&](Entity& changed) { changed.layer = layer.name; });
}

void EntityAccess::setColor(int color) const
{
    require(color >= acByBlock && color <= acByLayer, "Ungültige Farbnummer");
    edit([&](Entity& changed) {
        changed.color = color;
        // In DXF these two codes carry a true colour and a colour name, which would otherwise
        // remain beside the new number.
        std::erase_if(changed.extra, [](const Tag& tag) { return tag.code == 420 || tag.code == 430; });
    });
}

void EntityAccess::setLinetype(std::string_view name) const
{
    const Record& linetype = requireRecord(m_drawing, Table::Linetype, name);
    // ByLayer is stored as an empty name, which EntityProxy::Linetype turns back into the word.
    // The name is looked up in the table first in either case.
    edit([&](Entity& changed) { changed.linetype = equalsIgnoreCase(name, "ByLayer") ? "" : linetype.name; });
}

void EntityAccess::setLinetypeScale(double scale) const
{
    require(scale > 0 && std::isfinite(scale), "Ungültiger Linientypfaktor");
    edit([&](Entity& changed) { changed.linetypeScale = scale; });
}

void EntityAccess::setLineweight(int weight) const
{
    require(isStandardLineweight(weight), "Ungültige Linienstärke");
    edit([&](Entity& changed) { changed.lineweight = weight; });
}

void EntityAccess::highlight(bool on) const
{
    if (on)
        m_open->highlighted.insert(m_entity.handle);
    else
        m_open->highlighted.erase(m_entity.handle);
    // The drawing has not changed, so this counter is what tells that the picture has. No lock is
    // checked, as the entity stays untouched.
    ++m_open->viewChanges;
}

void EntityAccess::erase() const
{
    requireEditable();
    requireOwnEntity(m_entity);
    m_drawing.erase(m_entity.handle);
}

Ref<AcadEntity> EntityAccess::copy() const
{
    requireEditable();
    requireOwnEntity(m_entity);
    return entityRef(m_open, copyEntity(m_drawing, m_entity));
}

Box EntityAccess::boundingBox() const
{
    const Extent extent = extentOf(m_drawing, m_entity);
    require(!extent.empty(), "Das Objekt hat keine Ausdehnung");
    // The box is flat: the heights of the extent are dropped.
    return {{extent.min.x, extent.min.y}, {extent.max.x, extent.max.y}};
}

std::vector<Point3> EntityAccess::intersectWith(const AcadEntity& other, AcExtendOption extend) const
{
    const bool both = extend == AcExtendOption::Both;
    // Both lengthens the two curves, ThisEntity the first alone, OtherEntity the second alone. The
    // other entity is looked up by its handle in this same drawing.
    return intersections(*curve(), both || extend == AcExtendOption::ThisEntity,
                         *EntityAccess(m_open, handleOf(other)).curve(),
                         both || extend == AcExtendOption::OtherEntity);
}

std::shared_ptr<const Curve> EntityAccess::curve() const
{
    auto found = m_drawing.curve(m_entity);
    require(found != nullptr, "Das Objekt ist keine Kurve");
    return found;
}

// The distance counts to the left of the curve's direction. Arcs and circles run counterclockwise,
// so left is towards their centre; they keep their kind and their normal.
Entities EntityAccess::offset(double leftwards) const
{
    const auto* polyline = m_entity.as<Polyline>();
    require(std::isfinite(leftwards) && (!polyline || polyline->isPlanar()), noParallel);
    if (const auto* arc = m_entity.as<Arc>())
        return {addLikeThis(concentric(*arc, leftwards), m_entity.normal)};
    if (const auto* circle = m_entity.as<Circle>())
        return {addLikeThis(concentric(*circle, leftwards), m_entity.normal)};

    // A distance that leaves no parallel curve, or one whose length is not finite, is refused
    // before anything is added.
    const auto parallel = workbench::offset(*curve(), leftwards);
    require(parallel && std::isfinite(parallel->length()), noParallel);
    // A line stays a line, taken from the one segment of its parallel. Other curves become a
    // polyline, which has a width only if the original was a polyline.
    if (m_entity.as<Line>())
        return {addLikeThis(lineOrArc(parallel->segments().front()))};
    Polyline shape = polylineAlong(*parallel);
    shape.width = polyline ? polyline->width : 0;
    return {addLikeThis(shape)};
}

Entities EntityAccess::explode() const
{
    Entities pieces;
    // Kept in a variable so that the curve outlives the loop over its segments while new entities
    // are being added.
    const auto whole = curve();
    for (const Segment& segment : whole->segments())
        if (segment.start != segment.end)
            pieces.push_back(addLikeThis(lineOrArc(segment)));
    return pieces;
}

Ref<AcadEntity> EntityAccess::addLikeThis(Shape shape, Point3 normal) const
{
    requireEditable();
    // The same owner puts the new entity into the same block as the original. Fields not named
    // here, such as extended data and extra tags, start with their defaults.
    return entityRef(m_open, m_drawing.add(Entity{.owner = m_entity.owner,
                                                  .layer = m_entity.layer,
                                                  .linetype = m_entity.linetype,
                                                  .color = m_entity.color,
                                                  .lineweight = m_entity.lineweight,
                                                  .linetypeScale = m_entity.linetypeScale,
                                                  .normal = normal,
                                                  .shape = std::move(shape)}));
}

} // namespace vexa::workbench
