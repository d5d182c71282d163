/*
 * Writes a whole drawing as DXF, to a receiver of bytes or to a file. Writer sends the sections
 * out one after the other through a single TagWriter, which its EntityWriter shares, so the order
 * of calls is the order in the file. The version and code page are worked out from the drawing's
 * header both for the text codec and for the header written, so the file declares the encoding
 * that it uses. The TagWriter buffers, so write has to end with a flush, before the file is
 * committed.
 */
#include "workbench/dxf/dxf.h"

#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/records.h"
#include "workbench/dxf/entity_reader.h"
#include "workbench/dxf/entity_writer.h"
#include "workbench/system/atomic_file.h"

namespace vexa::workbench {
namespace {

// Raises older versions to the oldest one written: "AC1015" becomes "AC1018", while "AC1032"
// stays. A version of another form, or none, also gives "AC1018".
std::string versionOf(const Drawing& drawing)
{
    const std::string version = textAt(drawing.tags(Table::Header, "$ACADVER"), 1);
    return version.starts_with("AC10") ? std::max<std::string>(version, "AC1018") : "AC1018";
}

std::string codePageOf(const Drawing& drawing)
{
    return TextCodec::forSaving(textAt(drawing.tags(Table::Header, "$DWGCODEPAGE"), 3));
}

class Writer {
public:
    Writer(const Drawing& drawing, const std::function<void(std::string_view)>& output)
        : m_drawing(drawing),
          m_out(output, {versionOf(drawing), codePageOf(drawing)}),
          m_entities(drawing, m_out)
    {
    }

    void write()
    {
        section("HEADER", [&] { writeHeader(); });
        section("CLASSES", [&] { writeClasses(); });
        section("TABLES", [&] {
            std::ranges::for_each(symbolTables(), [&](const auto& table) { writeTable(table); });
        });
        section("BLOCKS", [&] { writeBlocks(); });
        section("ENTITIES", [&] {
            // The contents of these two blocks belong here, and writeBlocks leaves them out in
            // turn. Both blocks must exist, as the records are dereferenced unchecked.
            for (const std::string_view space : {modelSpaceName, paperSpaceName})
                m_entities.writeBlock(*m_drawing.record(Table::Block, space));
        });
        section("OBJECTS", [&] { writeObjects(); });
        // Sections kept as bare tags go out as they are. CLASSES is kept among them but was
        // already written, with additions, by writeClasses.
        for (const Record* other : m_drawing.records(Table::Section))
            if (other->name != "CLASSES")
                section(other->name, [&] { m_out.put(other->tags); });
        m_out.put(0, "EOF");
        m_out.flush();
    }

private:
    void section(std::string_view name, const std::function<void()>& contents)
    {
        m_out.put(0, "SECTION");
        m_out.put(2, name);
        contents();
        m_out.put(0, "ENDSEC");
    }

    void writeHeader()
    {
        // The header precedes everything that carries a handle, so the seed asked for here must
        // already lie beyond any handle given out further on.
        const Tags own = {{9, "$ACADVER"},     {1, versionOf(m_drawing)},
                          {9, "$DWGCODEPAGE"}, {3, codePageOf(m_drawing)},
                          {9, "$HANDSEED"},    {5, handleText(m_entities.finalSeed())}};
        m_out.put(own);
        for (const Record* variable : m_drawing.records(Table::Header)) {
            // The drawing's own values of these three variables are skipped, or they would appear
            // twice and could contradict the ones above.
            if (std::ranges::find(own, Tag{9, variable->name}) == own.end()) {
                m_out.put(9, variable->name);
                m_out.put(variable->tags);
            }
        }
    }

    /// Other programs know these objects, which we may have added, only through their classes.
    void writeClasses()
    {
        constexpr std::pair<const char*, const char*> needed[] = {
            {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
            {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
            {"LAYOUT", "AcDbLayout"},
            {"SPATIAL_FILTER", "AcDbSpatialFilter"}};
        const TagView classes = m_drawing.tags(Table::Section, "CLASSES");
        m_out.put(classes);
        // A class is added only where the drawing has an object of that type and no class tag
        // names it yet under code 1.
        for (const auto& [type, name] : needed)
            if (m_drawing.record(Table::Object, type) && std::ranges::count(classes, Tag{1, type}) == 0)
                m_out.put(Tags{{0, "CLASS"},
                               {1, type},
                               {2, name},
                               {3, "ObjectDBX Classes"},
                               {90, 0},
                               {91, 0},
                               {280, 0},
                               {281, 0}});
    }

    void writeTable(const SymbolTable& table)
    {
        // Each symbol table needs its head record, whose handle becomes the owner of the table's
        // entries below.
        const Record& head = *m_drawing.record(Table::TableHead, table.type);
        const auto records = m_drawing.records(table.table);
        m_out.put(Tags{{0, "TABLE"}, {2, table.type}, {5, handleText(head.handle)}});
        m_out.put(head.links);
        // Owner "0" means none, as a table hangs on no other object. Code 70 holds a 16-bit
        // number, so the count stops at 32767: 40000 layers are all written but counted as 32767.
        m_out.put(Tags{{330, "0"},
                       {subclassCode, "AcDbSymbolTable"},
                       {70, static_cast<int>(std::min<std::size_t>(records.size(), 32767))}});
        if (table.table == Table::DimStyle)
            m_out.put(subclassCode, "AcDbDimStyleTable");
        m_out.put(head.xdata);

        for (const Record* record : records) {
            m_entities.writeHead(table.type, record->handle, record->links, head.handle);
            m_out.put(Tags{
                {subclassCode, "AcDbSymbolTableRecord"}, {subclassCode, table.subclass}, {2, record->name}});
            writeBody(*record);
        }
        m_out.put(0, "ENDTAB");
    }

    /// Without the pointers to members and references that are gone.
    void writeBody(const Record& record)
    {
        constexpr int member = 340;
        constexpr int reference = 331;
        const bool isGroup = record.table == Table::Group;
        for (const Tag& tag : record.tags) {
            // A reference to an erased object would dangle, so it is dropped. Code 340 is dropped
            // only in a group, where the loop below writes the present members instead of those
            // once read; in other records it passes through.
            const bool gone = tag.code == reference && m_drawing.wasErased(parseHandle(stringOf(tag)));
            if (!gone && !(isGroup && tag.code == member))
                m_out.put({&tag, 1});
        }
        if (isGroup)
            for (const Entity* entity : membersOf(m_drawing, record))
                m_out.putHandle(member, entity->handle);
        m_out.put(record.xdata);
    }

    void writeBlockEdge(const Record& block, Table table)
    {
        const bool begins = table == Table::BlockBegin;
        const Record& edge = *m_drawing.record(table, block.name);
        Tags tags = edge.tags;
        // An edge without a layer goes on layer "0".
        if (!findTag(tags, 8))
            tags.push_back({8, "0"});
        // Moves the codes common to all entities to the front, since they belong under AcDbEntity
        // and the rest under the edge's own subclass. The partition is stable because the order of
        // tags has meaning in DXF. The range points into tags, which must not change after this.
        const auto own = std::ranges::stable_partition(tags, isCommonCode, &Tag::code);

        m_entities.writeHead(begins ? "BLOCK" : "ENDBLK", edge.handle, edge.links, block.handle);
        m_out.put(subclassCode, "AcDbEntity");
        m_out.put({tags.begin(), own.begin()});
        m_out.put(subclassCode, begins ? "AcDbBlockBegin" : "AcDbBlockEnd");
        if (begins)
            m_out.put(Tags{{2, block.name}, {3, block.name}});
        m_out.put(own);
        m_out.put(edge.xdata);
    }

    void writeBlocks()
    {
        for (const Record* block : m_drawing.records(Table::Block)) {
            writeBlockEdge(*block, Table::BlockBegin);
            // Model and paper space still get their BLOCK and ENDBLK here, but their entities go
            // into ENTITIES.
            if (block->name != modelSpaceName && block->name != paperSpaceName)
                m_entities.writeBlock(*block);
            writeBlockEdge(*block, Table::BlockEnd);
        }
    }

    /// An object goes with the entity that it hangs on, however indirectly.
    bool isOrphan(const Record& object) const
    {
        // Bounds the climb in case owners form a circle; such an object counts as no orphan. For a
        // record in the dictionary of an erased line, the first step finds the dictionary and the
        // second finds that its owner was erased.
        constexpr int deepest = 32;
        const Record* current = &object;
        for (int level = 0; current && level < deepest; ++level) {
            if (m_drawing.wasErased(current->owner))
                return true;
            current = m_drawing.record(current->owner);
        }
        return false;
    }

    /// Other programs take an empty group for a fault, so it stays only where it came empty from a file.
    std::vector<const Record*> groupsToSave() const
    {
        auto groups = m_drawing.records(Table::Group);
        std::erase_if(groups, [&](const Record* group) {
            // A group whose members have all been erased still has their 340 tags, so it did not
            // come empty and is left out.
            const bool cameEmpty = group->owner != 0 && !findTag(group->tags, 340);
            return !cameEmpty && membersOf(m_drawing, *group).empty();
        });
        return groups;
    }

    void writeObjects()
    {
        const Record& root = rootDictionary(m_drawing);
        const Record* groups = lookUp(m_drawing, &root, groupDictionary);
        const Record* variables = lookUp(m_drawing, &root, variableDictionary);
        // The root dictionary has to be the first object, since readers start from it. The loop
        // below then skips it.
        writeObject(root, {}, "");
        for (const Record* object : m_drawing.records(Table::Object)) {
            // Groups and variables live in tables of their own, so they are written along with the
            // dictionary that lists them. Where the drawing lacks such a dictionary the pointer is
            // null and matches no object.
            if (object == groups)
                writeObject(*object, groupsToSave(), "GROUP");
            else if (object == variables)
                writeObject(*object, m_drawing.records(Table::Variable), "XRECORD");
            else if (object != &root && !isOrphan(*object))
                writeObject(*object, {}, "");
        }
    }

    void writeObject(const Record& object, const std::vector<const Record*>& entries,
                     std::string_view entryType)
    {
        m_entities.writeHead(object.name, object.handle, object.links, object.owner);
        m_out.put(object.tags);
        for (const Record* entry : entries) {
            m_out.put(3, entry->name);
            // Flag 280 says that the dictionary is the hard owner of its entries, which calls for
            // code 360; otherwise 350 marks soft ownership. Each handle must follow its entry's
            // name.
            m_out.putHandle(intAt(object.tags, 280) ? 360 : 350, entry->handle);
        }
        m_out.put(object.xdata);

        // Objects do not nest in DXF, so the entries themselves follow only after the dictionary
        // is complete, with its handle as their owner.
        for (const Record* entry : entries) {
            m_entities.writeHead(entryType, entry->handle, entry->links, object.handle);
            writeBody(*entry);
        }
    }

    const Drawing& m_drawing;
    // Declared before m_entities, which is constructed with it.
    TagWriter m_out;
    EntityWriter m_entities;
};

} // namespace

void printDxf(const Drawing& drawing, const std::function<void(std::string_view)>& output)
{
    Writer(drawing, output).write();
}

void writeDxf(const Drawing& drawing, const std::string& path)
{
    AtomicFile file(path);
    printDxf(drawing, [&](std::string_view bytes) { file.write(bytes); });
    // Reached only if printing threw nothing, so a failed export is not committed.
    file.commit();
}

} // namespace vexa::workbench
