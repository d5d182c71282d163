/*
 * Copies entities within a drawing or into another one, along with the definitions they name, and
 * checks how blocks hold each other. The import functions drive a Copier, in which copy, blockFor
 * and copyContents call one another to follow nested blocks. Its map of new block names lasts as
 * long as the Copier, so inserts of one anonymous block share one copy. leadsTo and nestingFault
 * walk the same references without changing anything, and addInsert builds a new insert from the
 * block's attribute definitions.
 */
#include "workbench/drawing/copying.h"

#include "platform/text.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"

#include <array>
#include <map>
#include <set>

namespace vexa::workbench {
namespace {

bool isPointer(const Tag& tag)
{
    return (tag.code >= 330 && tag.code <= 369) || (tag.code >= 390 && tag.code <= 399) || tag.code == 480 ||
           tag.code == 481;
}

/// Reactors and extension dictionaries belong to the original.
void dropLinks(Tags& tags)
{
    // The 102 brackets go along with the handles, or they would be left standing around nothing.
    std::erase_if(tags, [](const Tag& tag) { return tag.code == 102 || isPointer(tag); });
}

/// Without its style a linetype cannot show its texts and shapes.
void keepOnlyDashes(Tags& linetype)
{
    // Keep these in ascending order, since binary_search relies on it.
    constexpr std::array ornamentCodes = {9, 44, 45, 46, 50, 75};
    std::erase_if(linetype,
                  [&](const Tag& tag) { return std::ranges::binary_search(ornamentCodes, tag.code); });
    for (Tag& tag : linetype)
        if (tag.code == 74)
            tag.value = 0;
}

/// Empty for an entity that shows no block.
std::string blockShownBy(const Entity& entity)
{
    if (const auto* insert = entity.as<Insert>())
        return insert->block;
    const auto* tagged = entity.as<Tagged>();
    // The ending also takes in types such as ARC_DIMENSION.
    return tagged && tagged->type.ends_with("DIMENSION") ? textAt(tagged->tags, 2) : "";
}

class Copier {
public:
    Copier(Drawing& target, const Drawing& source) : m_target(target), m_source(source) {}

    Handle copy(const Entity& original, Handle owner)
    {
        Entity entity = original;
        // The handle is drawn before anything else is copied, because the attributes below name it
        // as their owner. The entity itself is added last, when its list of attributes is
        // complete.
        entity.handle = m_target.newHandle();
        entity.owner = owner;
        dropLinks(entity.extra);
        if (!withinOneDrawing())
            copyDefinitionsFor(entity);
        defineWhatIsNamed(m_target, entity);
        std::visit(Overloaded{[&](Insert& insert) {
                                  insert.block = blockFor(insert.block, false);
                                  // This has to look at the attributes before they are cleared: an
                                  // insert without any needs no end marker.
                                  insert.sequenceEnd = insert.attributes.empty() ? 0 : m_target.newHandle();
                                  // The list still holds the handles of the original's attributes;
                                  // the copies take their place.
                                  insert.attributes.clear();
                                  for (const Entity* attribute : attributesOf(m_source, original))
                                      insert.attributes.push_back(copy(*attribute, entity.handle));
                              },
                              [](Polyline& polyline) {
                                  // The original's handles must not turn up a second time in the
                                  // target.
                                  polyline.sequenceEnd = 0;
                                  for (Vertex& vertex : polyline.vertices)
                                      vertex.handle = 0;
                              },
                              [&](Tagged& tagged) { adopt(tagged); }, [](auto&) {}},
                   entity.shape);
        return m_target.add(std::move(entity));
    }

    void copyDefinitions()
    {
        for (const Table table : {Table::Linetype, Table::TextStyle, Table::Layer, Table::DimStyle})
            for (const Record* record : m_source.records(table))
                copyDefinition(record);
        // Anonymous blocks are left out here. They follow when a copied insert or dimension shows
        // them, so unused ones stay behind.
        for (const Record* block : m_source.records(Table::Block))
            if (!block->name.starts_with('*'))
                blockFor(block->name, false);
        completeDrawing(m_target);
    }

    void copyContents(Handle from, Handle to)
    {
        for (const Entity* entity : m_source.entities(from)) {
            // Entities left behind inside nested blocks are counted too, because blockFor comes
            // back here with the same Copier.
            if (travels(*entity))
                copy(*entity, to);
            else
                ++m_passedOver[std::string(fileTypeOf(*entity))];
        }
    }

    const PassedOver& passedOver() const { return m_passedOver; }

private:
    bool withinOneDrawing() const { return &m_target == &m_source; }

    void copyDefinition(const Record* record)
    {
        // A definition that the target already has under that name wins, even where the two
        // differ. A null record, from a name the source does not define, is passed over.
        if (!record || record->name.empty() || m_target.record(record->table, record->name))
            return;
        Tags tags = record->tags;
        dropLinks(tags);
        if (record->table == Table::Linetype)
            keepOnlyDashes(tags);
        m_target.put(record->table, record->name, std::move(tags));
    }

    void copyDefinitionsFor(const Entity& entity)
    {
        copyDefinition(m_source.record(Table::Linetype, entity.linetype));
        copyDefinition(
            m_source.record(Table::Linetype, textAt(m_source.tags(Table::Layer, entity.layer), 6)));
        copyDefinition(m_source.record(Table::Layer, entity.layer));
        copyDefinition(m_source.record(Table::TextStyle, textAt(entity.extra, 7)));
    }

    /// An entity that is nothing without the objects it points to cannot go to another drawing.
    static bool travels(const Entity& entity)
    {
        // Hatches and leaders may go although they hold pointers, since adopt strips these and the
        // shape itself remains.
        const auto* tagged = entity.as<Tagged>();
        return !tagged || tagged->type == "HATCH" || tagged->type == "LEADER" ||
               std::ranges::none_of(tagged->tags, isPointer);
    }

    void adopt(Tagged& tagged)
    {
        // A dimension gets a block of its own even within one drawing. redrawDimension empties and
        // refills the block it finds, so a shared one would change the other dimension as well.
        if (tagged.type.ends_with("DIMENSION"))
            setTag(tagged.tags, 2, blockFor(textAt(tagged.tags, 2), true));
        // A hatch is cut loose within one drawing too, as its boundary entities belong to the
        // original. Other tagged entities keep their pointers there.
        if (tagged.type == "HATCH")
            detachHatch(tagged.tags);
        else if (!withinOneDrawing())
            dropLinks(tagged.tags);
    }

    /// Each loop's count of boundary entities stands right before the pointers to them.
    static void detachHatch(Tags& tags)
    {
        // The counts are found by the pointer that follows them, so this must run before
        // dropLinks: 97 with value 2 and two 330 tags ends as 97 with value 0. A 97 followed by
        // something else is left alone.
        for (std::size_t i = 1; i < tags.size(); ++i)
            if (tags[i].code == 330 && tags[i - 1].code == 97)
                tags[i - 1].value = 0;
        dropLinks(tags);
        // Code 71 marks a hatch as associative; without boundary entities it must be 0.
        setTag(tags, 71, 0);
    }

    /// The name under which the target has that block of the source.
    std::string blockFor(const std::string& name, bool ownCopy)
    {
        const Record* block = m_source.record(Table::Block, name);
        const bool anonymous = name.starts_with('*');
        // The name stays as it is where the source has no such block, where both drawings are the
        // same, or where the target has a named block of that name. An anonymous name proves
        // nothing, since *U1 may be quite another block in the target.
        if (!block ||
            (!ownCopy && (withinOneDrawing() || (!anonymous && m_target.record(Table::Block, name)))))
            return name;
        if (const auto known = m_renamed.find(name); known != m_renamed.end() && !ownCopy)
            return known->second;

        std::string newName =
            anonymous || ownCopy ? anonymousBlockName(m_target, ownCopy ? "*D" : "*U") : name;
        // The new name is noted and the block added before the contents are copied, so an insert
        // among them that leads back to this block finds it there instead of starting over.
        m_renamed[name] = newName;
        const Handle added = addBlock(m_target, newName).handle;
        const TagView begin = m_source.tags(Table::BlockBegin, name);
        m_target.put(Table::BlockBegin, newName, {begin.begin(), begin.end()});
        copyContents(block->handle, added);
        return newName;
    }

    Drawing& m_target;
    const Drawing& m_source;
    std::map<std::string, std::string> m_renamed;
    PassedOver m_passedOver;
};

/// Whether the entities show the named block, as the target would have it after an import.
bool leadsTo(const Drawing& target, const Drawing& holder, Handle block, const std::string& name,
             std::set<const Record*>& seen)
{
    return std::ranges::any_of(holder.entities(block), [&](const Entity* entity) {
        const std::string shown = blockShownBy(*entity);
        // In an import the target's block wins over the source's of the same name, so from such a
        // block on the search continues in the target. Anonymous blocks are looked up in the
        // drawing that shows them.
        const Drawing& owner =
            !shown.starts_with('*') && target.record(Table::Block, shown) ? target : holder;
        const Record* inner = shown.empty() ? nullptr : owner.record(Table::Block, shown);
        // A block already seen is not entered again, which keeps the search finite even where
        // other blocks form a circle.
        return equalsIgnoreCase(shown, name) ||
               (inner && seen.insert(inner).second && leadsTo(target, owner, inner->handle, name, seen));
    });
}

// What a block amounts to once its references are resolved. A block of plain lines has depth 1.
// The entities are counted as a double because array counts multiply from level to level: 1000 by
// 1000 copies on two levels make 1e12, too many for an int.
struct Nesting {
    int depth = 0;
    double entities = 0;
};

} // namespace

Handle copyEntity(Drawing& drawing, const Entity& entity)
{
    return Copier(drawing, drawing).copy(entity, entity.owner);
}

PassedOver importEntities(Drawing& target, const Drawing& source)
{
    Copier copier(target, source);
    copier.copyDefinitions();
    copier.copyContents(source.modelSpace(), target.modelSpace());
    return copier.passedOver();
}

PassedOver importAsBlock(Drawing& target, const Drawing& source, const std::string& name)
{
    // This check comes before the first change to the target, so a throw leaves the target as it
    // was.
    if (std::set<const Record*> seen; leadsTo(target, source, source.modelSpace(), name, seen))
        throw HostError("Der Block " + name + " würde sich selbst enthalten");

    // The block is there before copyDefinitions runs, so a block of the same name in the source is
    // not copied into it.
    const Handle block = addBlock(target, name).handle;
    Copier copier(target, source);
    copier.copyDefinitions();
    // A block that existed before loses its old contents here, and its inserts then show the new
    // ones.
    for (const Entity* old : target.entities(block))
        target.erase(old->handle);
    copier.copyContents(source.modelSpace(), block);

    constexpr int hasAttributes = 2;
    const bool attributed = std::ranges::any_of(
        target.entities(block), [](const Entity* entity) { return fileTypeOf(*entity) == "ATTDEF"; });
    Tags begin = {{70, attributed ? hasAttributes : 0}};
    // The source's insertion base becomes the base point of the block.
    addPoint(begin, 10, pointAt(source.tags(Table::Header, "$INSBASE"), 10));
    target.put(Table::BlockBegin, name, std::move(begin));
    return copier.passedOver();
}

std::vector<Handle> importExcerpt(Drawing& target, const Drawing& source,
                                  const std::vector<const Entity*>& entities)
{
    Copier copier(target, source);
    std::vector<Handle> copies;
    for (const Entity* entity : entities) {
        copies.push_back(copier.copy(*entity, target.modelSpace()));
        // The copy lost its extension dictionary in dropLinks, and the clip with it. clipOf gives
        // block coordinates but setClip expects world coordinates, so the original's placement is
        // applied in between.
        if (auto outline = clipOf(source, *entity); entity->as<Insert>() && !outline.empty()) {
            std::ranges::transform(outline, outline.begin(), placementOf(source, *entity));
            setClip(target, copies.back(), outline);
        }
    }
    completeDrawing(target);
    return copies;
}

Handle addInsert(Drawing& drawing, Entity insert)
{
    auto& shape = std::get<Insert>(insert.shape);
    // The drawing must already have the block that the insert names.
    const Record& block = *drawing.record(Table::Block, shape.block);
    shape.block = block.name;
    insert.handle = drawing.newHandle();

    const Transform placement = placementOf(drawing, insert);
    for (const Entity* part : drawing.entities(block.handle)) {
        // Constant attributes are shown by the block itself, so just the variable definitions
        // become attributes of the insert.
        const auto* definition = part->as<Text>();
        if (!definition || definition->kind != Text::Kind::Definition ||
            definition->flags & Text::constantFlag)
            continue;
        Entity attribute = *part;
        attribute.handle = 0;
        attribute.owner = insert.handle;
        attribute.xdata.clear();
        // Of what is not modelled it takes the looks of the text, such as the style.
        attribute.extra.clear();
        for (const int code : {51, 7})
            if (const Tag* tag = findTag(part->extra, code))
                attribute.extra.insert(attribute.extra.end(), {partMarker(Part::Shape), *tag});
        std::get<Text>(attribute.shape).kind = Text::Kind::Attribute;
        // The definition lies in block coordinates; the placement takes the attribute to where the
        // insert shows it.
        transformText(attribute, placement);
        shape.attributes.push_back(drawing.add(std::move(attribute)));
    }
    if (!shape.attributes.empty())
        shape.sequenceEnd = drawing.newHandle();
    return drawing.add(std::move(insert));
}

std::optional<std::string> nestingFault(const Drawing& drawing)
{
    constexpr int deepest = 64;
    constexpr double mostEntities = 2e7;
    std::map<Handle, std::optional<Nesting>> known;
    std::optional<std::string> fault;

    const std::function<Nesting(const Record&, int)> measure = [&](const Record& block,
                                                                   int level) -> Nesting {
        // An entry without a value belongs to a block still being measured. Meeting it again from
        // inside means that the block contains itself.
        const auto [entry, isNew] = known.try_emplace(block.handle);
        if (!isNew && !entry->second && !fault)
            fault = "Der Block " + block.name + " enthält sich selbst";
        if (!isNew || fault)
            return entry->second.value_or(Nesting());

        // Past the limit the contents are not read and the level itself is reported as depth, so
        // level 65 ends the recursion and still trips the check below.
        Nesting nesting{level > deepest ? level : 0};
        for (const Entity* entity :
             level > deepest ? std::vector<const Entity*>() : drawing.entities(block.handle)) {
            const std::string shown = blockShownBy(*entity);
            const Record* inner = shown.empty() ? nullptr : drawing.record(Table::Block, shown);
            const Nesting below = inner ? measure(*inner, level + 1) : Nesting();
            // The column and row counts of an arrayed insert; missing or 0 counts as 1. With 3
            // columns and 2 rows, a block of 10 entities adds 1 + 10 * 6 = 61. The factor 1.0
            // keeps the product out of int.
            const double copies =
                std::max(intAt(entity->extra, 70), 1) * 1.0 * std::max(intAt(entity->extra, 71), 1);
            nesting = {std::max(nesting.depth, below.depth + 1),
                       nesting.entities + 1 + below.entities * copies};
        }
        // Model and paper space may hold any number of entities, but the limit on depth applies to
        // them as well.
        if (!fault && (nesting.depth > deepest || (nesting.entities > mostEntities && !isSpace(block))))
            fault = "Der Block " + block.name + " ist zu tief verschachtelt";
        // The map keeps its iterators valid while the recursion adds entries, so this one can
        // still be filled in.
        return *(entry->second = nesting);
    };
    for (const Record* block : drawing.records(Table::Block))
        measure(*block, 0);
    return fault;
}

} // namespace vexa::workbench
