/*
 * Turns one chunk of tags into an entity: the chunk's type picks an empty shape, then an
 * `EntityParser` deals the body's tags into common fields, shape fields or the list `extra`. The
 * `take` helpers share one contract: they store the value and return true, or return false and
 * leave the tag to the next candidate, so the order of the branches decides who gets a code. The
 * parser remembers the last subclass marker, so tags must be dealt in file order. What nobody
 * takes is kept behind part markers, from which the writer finds its place again.
 */
#include "workbench/dxf/entity_reader.h"

#include "platform/text.h"

#include <array>

namespace vexa::workbench {
namespace {

constexpr std::string_view entityClass = "AcDbEntity";

/// Each of these takes a tag that it models, and tells whether it did.
bool take(const Tag& tag, int code, Point3& point)
{
    // The coordinates of a point lie ten codes apart: for code 11, the tags 11, 21 and 31 set x, y
    // and z. Each call stores one of them, so a coordinate without a tag keeps the value it had.
    double* part = tag.code == code        ? &point.x
                   : tag.code == code + 10 ? &point.y
                   : tag.code == code + 20 ? &point.z
                                           : nullptr;
    if (part)
        *part = realOf(tag);
    return part != nullptr;
}

template <class T>
bool take(const Tag& tag, int code, T& field)
{
    if (tag.code != code)
        return false;
    // The field's type picks the conversion, and whatever is neither string nor double is read as
    // an integer. A `Point3` goes to the overload above, which matches better.
    if constexpr (std::is_same_v<T, std::string>)
        field = stringOf(tag);
    else if constexpr (std::is_same_v<T, double>)
        field = realOf(tag);
    else
        field = intOf(tag);
    return true;
}

bool takeCommon(const Tag& tag, Entity& entity)
{
    // "ByLayer" in any case becomes the empty name, which the writer leaves out.
    if (tag.code == 6)
        entity.linetype = equalsIgnoreCase(stringOf(tag), "ByLayer") ? "" : stringOf(tag);
    if (tag.code == 60)
        entity.visible = intOf(tag) == 0;
    // 67 is claimed but not stored: the reader turns it into the owner, and the writer derives it
    // from the block.
    return tag.code == 6 || tag.code == 60 || tag.code == 67 || take(tag, 8, entity.layer) ||
           take(tag, 62, entity.color) || take(tag, 370, entity.lineweight) ||
           take(tag, 48, entity.linetypeScale);
}

bool takeVertexPart(const Tag& tag, Vertex& vertex)
{
    return take(tag, 10, vertex.point) || take(tag, 40, vertex.startWidth) ||
           take(tag, 41, vertex.endWidth) || take(tag, 42, vertex.bulge);
}

bool takeOwn(const Tag& tag, Line& line)
{
    return take(tag, 10, line.start) || take(tag, 11, line.end);
}

bool takeOwn(const Tag& tag, Circle& circle)
{
    return take(tag, 10, circle.center) || take(tag, 40, circle.radius);
}

bool takeOwn(const Tag& tag, Arc& arc)
{
    return take(tag, 10, arc.center) || take(tag, 40, arc.radius) || take(tag, 50, arc.startAngle) ||
           take(tag, 51, arc.endAngle);
}

bool takeOwn(const Tag& tag, Text& text)
{
    // Only plain text has its vertical alignment under 73; for attributes `deal` takes it from 74.
    return take(tag, 10, text.position) || take(tag, 11, text.alignment) || take(tag, 40, text.height) ||
           take(tag, 1, text.text) || take(tag, 50, text.rotation) || take(tag, 41, text.widthFactor) ||
           take(tag, 72, text.horizontal) || (text.kind == Text::Kind::Plain && take(tag, 73, text.vertical));
}

bool takeOwn(const Tag& tag, Insert& insert)
{
    return tag.code == 66 || take(tag, 2, insert.block) || take(tag, 10, insert.position) ||
           take(tag, 41, insert.scale.x) || take(tag, 42, insert.scale.y) || take(tag, 43, insert.scale.z) ||
           take(tag, 50, insert.rotation);
}

bool takeOwn(const Tag& tag, Polyline& polyline)
{
    // Widths are claimed only if they equal the common width found beforehand. With 40 = 2 and 41
    // = 3 that width is 0, so both tags are kept as they came.
    if (polyline.kind != Polyline::Kind::Lightweight)
        return tag.code == 66 || take(tag, 10, polyline.anchor.x) || take(tag, 20, polyline.anchor.y) ||
               take(tag, 30, polyline.elevation) || take(tag, 70, polyline.flags) ||
               ((tag.code == 40 || tag.code == 41) && realOf(tag) == polyline.width);
    // Each 10 opens a new vertex, and the widths, bulge and 91 that follow belong to it until the
    // next 10. A width before the first 10 is left to the caller. The count under 90 is dropped,
    // as the writer counts anew.
    if (tag.code == 10)
        polyline.vertices.emplace_back();
    if (tag.code == 91 && !polyline.vertices.empty())
        polyline.vertices.back().extra.push_back(tag);
    return tag.code == 90 || tag.code == 91 || take(tag, 70, polyline.flags) ||
           take(tag, 43, polyline.width) || take(tag, 38, polyline.elevation) ||
           (!polyline.vertices.empty() && takeVertexPart(tag, polyline.vertices.back()));
}

// `deal` handles the tags of such a shape before its visit; the overload is there because
// `std::visit` needs one for each alternative.
bool takeOwn(const Tag&, Tagged&)
{
    return false;
}

// Kind and width must stand before the body is dealt, as `takeOwn` depends on both. The mesh bits
// win: flags of 72 (64 + 8) give a mesh, 9 (8 + 1) a spatial polyline.
Polyline oldStylePolyline(const Tags& tags)
{
    const int flags = intAt(tags, 70);
    return {.kind = flags & (16 | 64) ? Polyline::Kind::Mesh
                    : flags & 8       ? Polyline::Kind::Spatial
                                      : Polyline::Kind::Flat,
            .width = realAt(tags, 40) == realAt(tags, 41) ? realAt(tags, 40) : 0};
}

Shape emptyShape(const Chunk& chunk)
{
    const std::string& type = chunk.type;
    if (type == "POLYLINE")
        return oldStylePolyline(chunk.body);
    if (type == "LINE")
        return Line();
    if (type == "CIRCLE")
        return Circle();
    if (type == "ARC")
        return Arc();
    if (type == "TEXT")
        return Text();
    if (type == "INSERT")
        return Insert();
    if (type == "LWPOLYLINE")
        return Polyline();
    if (type == "ATTDEF")
        return Text{Text::Kind::Definition};
    if (type == "ATTRIB")
        return Text{Text::Kind::Attribute};
    return Tagged{type};
}

/// Deals a chunk's tags out to an entity's fields and to what it keeps beside them.
class EntityParser {
public:
    // `m_text` points into the entity's own variant, so the shape must not be replaced while the
    // parser is in use. It is null for shapes other than text.
    explicit EntityParser(Entity& entity) : m_entity(entity), m_text(std::get_if<Text>(&entity.shape)) {}

    void deal(Tag& tag)
    {
        constexpr int embeddedObject = 101;
        const bool isMarker = tag.code == subclassCode;
        if (isMarker)
            m_subclass = subclassCalled(stringOf(tag));
        // Files without markers have only the code to go by, so until a marker comes, a common
        // code counts as the common part.
        const bool inCommonPart =
            m_subclass == Subclass::Entity || (m_subclass == Subclass::None && isCommonCode(tag.code));

        // This comes first so that a shape kept as tags gets everything outside the common part,
        // markers included. A 62 after "AcDbEntity" sets the color; a 62 after "AcDbHatch" stays
        // with the hatch's tags.
        if (auto* tagged = std::get_if<Tagged>(&m_entity.shape);
            tagged && !(inCommonPart && (isMarker || isCommon(tag)))) {
            tagged->tags.push_back(std::move(tag));
        } else if (m_verbatim || tag.code == embeddedObject || m_subclass == Subclass::Xrecord) {
            // From here to the end of the chunk nothing is interpreted, since codes such as 10 or
            // 40 return with other meanings and would overwrite the shape's fields.
            m_verbatim = true;
            keep(tag, Part::Trailer);
        } else if (isMarker || (!inAttributePart(tag) && takeCommon(tag, m_entity))) {
            return;
        } else if (inCommonPart && isCommon(tag)) {
            keep(tag, Part::Common);
        } else if (inAttributePart(tag)) {
            if (!take(tag, 2, m_text->tag) && !take(tag, 70, m_text->flags) &&
                !take(tag, 74, m_text->vertical))
                keep(tag, Part::Attribute);
        } else if (!take(tag, 210, m_entity.normal) &&
                   !std::visit([&](auto& shape) { return takeOwn(tag, shape); }, m_entity.shape)) {
            keep(tag, Part::Shape);
        }
    }

private:
    /// Those of the subclasses that decide where a tag goes.
    enum class Subclass { None, Entity, Xrecord, Attribute, Other };

    static Subclass subclassCalled(std::string_view name)
    {
        if (name.empty())
            return Subclass::None;
        if (name == entityClass)
            return Subclass::Entity;
        if (name == "AcDbXrecord")
            return Subclass::Xrecord;
        return name.starts_with("AcDbAttribute") ? Subclass::Attribute : Subclass::Other;
    }

    /// Careless writers put a shape's own tags straight after the common marker.
    static bool isCommon(const Tag& tag)
    {
        const bool proxyGraphic = tag.code == 92 || tag.code == 160;
        return isCommonCode(tag.code) || proxyGraphic || tag.code >= 280;
    }

    bool inAttributePart(const Tag& tag) const
    {
        const bool attributeCode =
            tag.code == 2 || tag.code == 3 || tag.code == 70 || tag.code == 73 || tag.code == 74;
        // Without a marker the five codes alone show that a tag is the attribute's own.
        return m_text && m_text->kind != Text::Kind::Plain &&
               (m_subclass == Subclass::Attribute || attributeCode);
    }

    void keep(Tag& tag, Part part)
    {
        // A marker is put only where the part changes: two common tags and one of the shape are
        // kept as marker, tag, tag, marker, tag.
        if (part != m_keptPart)
            m_entity.extra.push_back(partMarker(m_keptPart = part));
        m_entity.extra.push_back(std::move(tag));
    }

    Entity& m_entity;
    Text* m_text;
    Subclass m_subclass = Subclass::None;
    // `extra` already opens with the chunk's links, which have no marker before them.
    Part m_keptPart = Part::Links;
    bool m_verbatim = false;
};

} // namespace

bool isCommonCode(int code)
{
    // Must stay sorted for the binary search.
    constexpr std::array codes = {6, 8, 48, 60, 62, 67, 284, 347, 370, 390, 410, 420, 430, 440};
    return std::ranges::binary_search(codes, code);
}

Entity entityFrom(Chunk& chunk)
{
    Entity entity{.handle = chunk.handle, .shape = emptyShape(chunk), .extra = std::move(chunk.links)};
    entity.xdata.assign(std::make_move_iterator(chunk.xdata.begin()),
                        std::make_move_iterator(chunk.xdata.end()));
    EntityParser parser(entity);
    for (Tag& tag : chunk.body)
        parser.deal(tag);

    if (entity.layer.empty())
        entity.layer = "0";
    // Looks at codes only, as the values may have been moved out of the body by now.
    if (auto* text = std::get_if<Text>(&entity.shape); text && text->isAligned() && !findTag(chunk.body, 11))
        text->alignment = text->position;
    return entity;
}

Vertex vertexFrom(const Chunk& chunk, const Entity& polyline)
{
    // The polyline must have been read already, as its layer and widths decide what a vertex
    // keeps. In a polyline of width 2, a vertex with 40 = 0 and 41 = 0 keeps both tags, or it
    // would seem to have no width of its own.
    const bool hasUsualWidth = polyline.as<Polyline>()->width != 0 || findTag(polyline.extra, 40);
    const bool isThin = realAt(chunk.body, 40) == 0 && realAt(chunk.body, 41) == 0;
    Vertex vertex{.handle = chunk.handle};
    for (const Tag& tag : chunk.body) {
        // A width of 0 says something only where the polyline has another.
        const bool departs = (tag.code == 8 && stringOf(tag) != polyline.layer) ||
                             ((tag.code == 40 || tag.code == 41) && isThin && hasUsualWidth);
        if (departs || (tag.code != subclassCode && tag.code != 8 && tag.code != 67 &&
                        !takeVertexPart(tag, vertex) && !take(tag, 70, vertex.flags)))
            vertex.extra.push_back(tag);
    }
    vertex.extra.insert(vertex.extra.end(), chunk.xdata.begin(), chunk.xdata.end());
    return vertex;
}

} // namespace vexa::workbench
