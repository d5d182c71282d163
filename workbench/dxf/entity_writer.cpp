/*
 * Writes entities as tags: a head with handle, reactors, links and owner, then the common part,
 * the shape under its subclass markers, the trailer and the extended data. An insert with
 * attributes and an old-style polyline are followed by their children and a closing SEQEND.
 * Modelled values are written from their fields, while kept tags are fetched from `extra` by part
 * and put back into that part. Children without a handle get one from a counter that starts at the
 * drawing's seed; `finalSeed` counts the same cases without writing, so the two must change
 * together.
 */
#include "workbench/dxf/entity_writer.h"

#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"
#include "workbench/dxf/entity_reader.h"

#include <algorithm>

namespace vexa::workbench {
namespace {

constexpr const char* reactorsOpening = "{ACAD_REACTORS";
constexpr int polyfaceFlag = 64;

template <class Use>
void forEachOf(const Entity& entity, Part wanted, const Use& use)
{
    // Tags before the first marker are links, just as the parser leaves them. A part may come in
    // several runs; all are visited in their order, and the markers themselves are not passed on.
    Part part = Part::Links;
    for (const Tag& tag : entity.extra) {
        if (tag.code == partCode)
            part = static_cast<Part>(intOf(tag));
        else if (part == wanted)
            use(tag);
    }
}

Tags partOf(const Entity& entity, Part wanted)
{
    Tags tags;
    forEachOf(entity, wanted, [&](const Tag& tag) { tags.push_back(tag); });
    return tags;
}

/// The links lead the tags that are not modelled, as they come from a file; only where some come later do
/// they need a list of their own.
template <class Use>
void withLinks(const Entity& entity, const Use& use)
{
    // Without a marker this is the end, and the whole list is links.
    const auto lead = std::ranges::find(entity.extra, partCode, &Tag::code);
    const bool comeLater = std::any_of(lead, entity.extra.end(), [](const Tag& tag) {
        return tag.code == partCode && static_cast<Part>(intOf(tag)) == Part::Links;
    });
    if (comeLater)
        use(partOf(entity, Part::Links));
    else
        use(TagView(entity.extra.begin(), lead));
}

bool opensReactors(const Tag& tag)
{
    return stringOf(tag) == reactorsOpening;
}

const char* subclassOf(const Polyline& polyline)
{
    switch (polyline.kind) {
    case Polyline::Kind::Lightweight:
        return "AcDbPolyline";
    case Polyline::Kind::Flat:
        return "AcDb2dPolyline";
    case Polyline::Kind::Spatial:
        return "AcDb3dPolyline";
    case Polyline::Kind::Mesh:
        break;
    }
    return polyline.flags & polyfaceFlag ? "AcDbPolyFaceMesh" : "AcDbPolygonMesh";
}

} // namespace

// Collects one pair for each membership, so an entity in two groups has two pairs. Sorting puts
// them side by side for the binary search in `writeHead`. Groups changed after this are not seen.
EntityWriter::EntityWriter(const Drawing& drawing, TagWriter& out)
    : m_drawing(drawing), m_out(out), m_spareHandle(drawing.handleSeed())
{
    for (const Record* group : drawing.records(Table::Group))
        for (const Entity* member : membersOf(drawing, *group))
            m_groupsOf.emplace_back(member->handle, group->handle);
    std::ranges::sort(m_groupsOf);
}

// Starts from the drawing's seed and not from the running counter, so it gives the same result
// before and after writing. With a seed of 100, a polyline whose three vertices and sequence end
// all lack handles brings it to 104. Attributes are not counted, as they are entities with handles
// of their own.
Handle EntityWriter::finalSeed() const
{
    Handle seed = m_drawing.handleSeed();
    for (const Record* block : m_drawing.records(Table::Block)) {
        for (const Entity* entity : m_drawing.entities(block->handle)) {
            if (const auto* insert = entity->as<Insert>())
                seed += insert->sequenceEnd == 0 && !insert->attributes.empty() ? 1 : 0;
            else if (const auto* polyline = entity->as<Polyline>();
                     polyline && polyline->kind != Polyline::Kind::Lightweight)
                seed += std::ranges::count(polyline->vertices, Handle(0), &Vertex::handle) +
                        (polyline->sequenceEnd == 0 ? 1 : 0);
        }
    }
    return seed;
}

void EntityWriter::writeBlock(const Record& block)
{
    // Holds for all entities of the block and their children, which take their 67 from it.
    m_inPaperSpace = isSpace(block) && block.handle != m_drawing.modelSpace();
    for (const Entity* entity : m_drawing.entities(block.handle))
        write(*entity);
}

void EntityWriter::writeHead(std::string_view type, Handle handle, TagView links, Handle owner)
{
    m_out.put(0, type);
    // In a dimension style 5 names an arrow block, so its handle goes under 105.
    m_out.putHandle(type == "DIMSTYLE" ? 105 : 5, handle);

    // The reactors go first, all in one list, so the other links wait for a second pass.
    m_reactors.clear();
    for (auto group = std::ranges::lower_bound(m_groupsOf, handle, {}, &HandlePair::first);
         group != m_groupsOf.end() && group->first == handle; ++group)
        m_reactors.push_back(group->second);
    // The links are a flat list in which 102 both opens and closes a group. Only the opening of
    // the reactors switches this on, and the next 102 switches it off; other groups are passed
    // over here and written below. Reactors that were erased are dropped, so that no handle leads
    // nowhere.
    bool inReactors = false;
    for (const Tag& tag : links) {
        if (!inReactors && !opensReactors(tag))
            continue;
        if (tag.code == 102)
            inReactors = !inReactors;
        else if (const Handle reactor = parseHandle(stringOf(tag)); !m_drawing.wasErased(reactor))
            m_reactors.push_back(reactor);
    }
    if (!m_reactors.empty()) {
        // A group may be found both in the links and in `m_groupsOf`; `unique` removes only
        // neighbours, so the list is sorted first.
        std::ranges::sort(m_reactors);
        m_reactors.erase(std::unique(m_reactors.begin(), m_reactors.end()), m_reactors.end());
        m_out.put(102, reactorsOpening);
        for (const Handle reactor : m_reactors)
            m_out.putHandle(330, reactor);
        m_out.put(102, "}");
    }
    inReactors = false;
    for (const Tag& tag : links) {
        if (!inReactors && !opensReactors(tag))
            m_out.put(tag);
        else if (tag.code == 102)
            inReactors = !inReactors;
    }
    m_out.putHandle(330, owner);
}

void EntityWriter::write(const Entity& entity)
{
    withLinks(entity,
              [&](TagView links) { writeHead(fileTypeOf(entity), entity.handle, links, entity.owner); });
    writeCommon(entity);
    std::visit([&](const auto& shape) { writeShape(entity, shape); }, entity.shape);
    writePart(entity, Part::Trailer);
    m_out.put(entity.xdata);

    // The condition must match that for the 66 in `writeShape`, which announces the children and
    // the SEQEND.
    if (const auto* insert = entity.as<Insert>(); insert && !insert->attributes.empty()) {
        for (const Handle handle : insert->attributes)
            if (const Entity* attribute = m_drawing.find(handle))
                write(*attribute);
        endSequence(entity, insert->sequenceEnd);
    } else if (const auto* polyline = entity.as<Polyline>();
               polyline && polyline->kind != Polyline::Kind::Lightweight) {
        for (const Vertex& vertex : polyline->vertices)
            writeVertex(entity, *polyline, vertex);
        endSequence(entity, polyline->sequenceEnd);
    }
}

void EntityWriter::writePart(const Entity& entity, Part part)
{
    forEachOf(entity, part, [&](const Tag& tag) { m_out.put(tag); });
}

void EntityWriter::writeCommon(const Entity& entity)
{
    m_out.put(subclassCode, "AcDbEntity");
    m_out.putUnless(67, m_inPaperSpace ? 1 : 0, 0);
    m_out.put(8, entity.layer);
    m_out.putUnless(6, entity.linetype, {});
    m_out.putUnless(62, entity.color, acByLayer);
    m_out.putUnless(370, entity.lineweight, acLnWtByLayer);
    m_out.putUnless(48, entity.linetypeScale, 1.0);
    m_out.putUnless(60, entity.visible ? 0 : 1, 0);
    writePart(entity, Part::Common);
}

// Must come before the next subclass marker, or the shape's kept tags and its normal would fall
// under the wrong subclass.
void EntityWriter::endShape(const Entity& entity)
{
    writePart(entity, Part::Shape);
    m_out.putUnless(210, entity.normal, worldZ);
}

void EntityWriter::writeShape(const Entity& entity, const Line& line)
{
    m_out.put(subclassCode, "AcDbLine");
    m_out.put(10, line.start);
    m_out.put(11, line.end);
    endShape(entity);
}

void EntityWriter::writeShape(const Entity& entity, const Circle& circle)
{
    m_out.put(subclassCode, "AcDbCircle");
    m_out.put(10, circle.center);
    m_out.put(40, circle.radius);
    endShape(entity);
}

void EntityWriter::writeShape(const Entity& entity, const Arc& arc)
{
    // An arc is a circle with a second subclass for its angles. The kept tags and the normal go
    // out with the circle part.
    writeShape(entity, Circle{arc.center, arc.radius});
    m_out.put(subclassCode, "AcDbArc");
    m_out.put(50, arc.startAngle);
    m_out.put(51, arc.endAngle);
}

void EntityWriter::writeShape(const Entity& entity, const Text& text)
{
    m_out.put(subclassCode, "AcDbText");
    m_out.put(10, text.position);
    m_out.put(40, text.height);
    m_out.put(1, text.text);
    m_out.putUnless(50, text.rotation, 0.0);
    m_out.putUnless(41, text.widthFactor, 1.0);
    m_out.putUnless(72, text.horizontal, 0);
    // A text that is not aligned can still have brought a second point, which is kept unless it is
    // the origin.
    if (text.isAligned() || text.alignment != Point3())
        m_out.put(11, text.alignment);
    endShape(entity);

    m_out.put(subclassCode, classOf(entity));
    if (text.kind == Text::Kind::Plain)
        return m_out.putUnless(73, text.vertical, 0);

    // Two tags share the code 280; the first, a version number, must open the subclass.
    int versions = 0;
    bool hasPrompt = false;
    forEachOf(entity, Part::Attribute, [&](const Tag& tag) {
        versions += tag.code == 280 ? 1 : 0;
        hasPrompt = hasPrompt || tag.code == 3;
    });
    // The two calls share the kept tags between them, each tag going out once. For 280, 3, 280 the
    // first call writes the leading 280 and the second writes 3 and 280. With a single 280 the
    // first call writes nothing.
    const auto writeOwn = [&](bool leading) {
        bool first = true;
        forEachOf(entity, Part::Attribute, [&](const Tag& tag) {
            if ((first && versions > 1) == leading)
                m_out.put(tag);
            first = false;
        });
    };
    writeOwn(true);
    if (text.kind == Text::Kind::Definition && !hasPrompt)
        m_out.put(3, "");
    m_out.put(2, text.tag);
    m_out.put(70, text.flags);
    m_out.putUnless(74, text.vertical, 0);
    writeOwn(false);
}

void EntityWriter::writeShape(const Entity& entity, const Insert& insert)
{
    // Columns and rows are not modelled and so stand among the kept tags. Three columns and one
    // row already make a grid.
    const bool isGrid = intAt(entity.extra, 70) > 1 || intAt(entity.extra, 71) > 1;
    m_out.put(subclassCode, isGrid ? "AcDbMInsertBlock" : "AcDbBlockReference");
    m_out.putUnless(66, insert.attributes.empty() ? 0 : 1, 0);
    m_out.put(2, insert.block);
    m_out.put(10, insert.position);
    m_out.putUnless(41, insert.scale.x, 1.0);
    m_out.putUnless(42, insert.scale.y, 1.0);
    m_out.putUnless(43, insert.scale.z, 1.0);
    m_out.putUnless(50, insert.rotation, 0.0);
    endShape(entity);
}

void EntityWriter::writeShape(const Entity& entity, const Polyline& polyline)
{
    constexpr int spatialFlag = 8;
    m_out.put(subclassCode, subclassOf(polyline));
    if (polyline.kind == Polyline::Kind::Lightweight) {
        // The count must go with the vertices written below. Each of these opens with its 10, by
        // which a reader tells them apart, and its kept tags follow before the next.
        m_out.put(90, static_cast<int>(polyline.vertices.size()));
        m_out.put(70, polyline.flags);
        m_out.putUnless(43, polyline.width, 0.0);
        m_out.putUnless(38, polyline.elevation, 0.0);
        for (const Vertex& vertex : polyline.vertices) {
            m_out.put(10, vertex.point.x);
            m_out.put(20, vertex.point.y);
            writeWidthsAndBulge(vertex);
            m_out.put(vertex.extra);
        }
    } else {
        m_out.put(66, 1);
        // The elevation is the z of this point, as it was read from 30.
        m_out.put(10, Point3{polyline.anchor.x, polyline.anchor.y, polyline.elevation});
        m_out.put(70, polyline.flags | (polyline.kind == Polyline::Kind::Spatial ? spatialFlag : 0));
        // Unequal widths were never claimed in reading and come out with the kept tags instead.
        m_out.putUnless(40, polyline.width, 0.0);
        m_out.putUnless(41, polyline.width, 0.0);
    }
    endShape(entity);
}

void EntityWriter::writeShape(const Entity&, const Tagged& tagged)
{
    m_out.put(tagged.tags);
}

// The widths go in pairs: a start of 0 and an end of 3 write both 40 and 41. Where both are 0
// nothing is written, and a vertex that must say so has the tags in its `extra`.
void EntityWriter::writeWidthsAndBulge(const Vertex& vertex)
{
    if (vertex.startWidth != 0 || vertex.endWidth != 0) {
        m_out.put(40, vertex.startWidth);
        m_out.put(41, vertex.endWidth);
    }
    m_out.putUnless(42, vertex.bulge, 0.0);
}

void EntityWriter::writeVertex(const Entity& entity, const Polyline& polyline, const Vertex& vertex)
{
    constexpr int spatialFlag = 32;
    constexpr int faceMask = 128 | 64;
    const bool spatial = polyline.kind == Polyline::Kind::Spatial;
    // Splits the kept tags at the subclass marker: common codes go before it, all others, extended
    // data included, after it.
    const auto writeExtra = [&](bool common) {
        for (const Tag& tag : vertex.extra)
            if (isCommonCode(tag.code) == common)
                m_out.put({&tag, 1});
    };

    beginChild(entity, "VERTEX", vertex.handle);
    if (!findTag(vertex.extra, 8))
        m_out.put(8, entity.layer);
    writeExtra(true);
    // 128 without 64 is a face; 192 has both bits and is a corner of the mesh, written like other
    // vertices.
    if ((vertex.flags & faceMask) == 128) {
        m_out.put(subclassCode, "AcDbFaceRecord");
    } else {
        m_out.put(subclassCode, "AcDbVertex");
        // The second marker is built from the polyline's, such as "AcDb3dPolyline" and "Vertex";
        // only planar polylines have a name of their own.
        m_out.put(subclassCode,
                  polyline.isPlanar() ? "AcDb2dVertex" : subclassOf(polyline) + std::string("Vertex"));
    }
    m_out.put(10, vertex.point);
    writeWidthsAndBulge(vertex);
    m_out.put(70, vertex.flags | (spatial ? spatialFlag : 0));
    writeExtra(false);
}

// A handle of 0 takes the next spare one, so each child must be written just once for `finalSeed`
// to hold.
void EntityWriter::beginChild(const Entity& parent, std::string_view type, Handle handle)
{
    writeHead(type, handle != 0 ? handle : m_spareHandle++, {}, parent.handle);
    m_out.put(subclassCode, "AcDbEntity");
    m_out.putUnless(67, m_inPaperSpace ? 1 : 0, 0);
}

void EntityWriter::endSequence(const Entity& parent, Handle handle)
{
    beginChild(parent, "SEQEND", handle);
    m_out.put(8, parent.layer);
}

} // namespace vexa::workbench
