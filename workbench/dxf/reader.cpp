/*
 * Reads a DXF text section by section into a new `Drawing`. The first try goes without looking
 * ahead; if it meets something that it should have known earlier, or fails, the source is rewound
 * and a fresh `Reader` starts over with the look ahead. Within a try, `upcoming` shows the type of
 * the next chunk without consuming it, and the methods steer by that. Names used by entities are
 * noted on the way, and those without a record are defined at the end. Steps that need the whole
 * file, such as pointing dimension styles to their blocks, wait until EOF.
 */
#include "workbench/dxf/dxf.h"

#include "platform/text.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/records.h"
#include "workbench/dxf/entity_reader.h"
#include "workbench/dxf/raising.h"
#include "workbench/system/atomic_file.h"

#include <array>
#include <map>
#include <set>

namespace vexa::workbench {
namespace {

/// Reading without the look ahead came upon something that it needed to know before.
struct Unforeseen {};

// Copies the contents, so the chunk is still whole afterwards, unlike after `entityFrom`.
Record recordFrom(Chunk& chunk, Table table, std::string name)
{
    return {table, std::move(name), chunk.body, chunk.handle, chunk.owner, 0, chunk.links, chunk.xdata};
}

/// The writer derives these again from the record's table and name.
void dropCodes(Tags& tags, std::initializer_list<int> codes)
{
    std::erase_if(tags, [&](const Tag& tag) { return std::ranges::find(codes, tag.code) != codes.end(); });
}

// Good for one reading only, as `read` gives the drawing away.
class Reader {
public:
    template <class Source>
    Reader(Source& source, const std::string& name, Lookahead lookahead)
        : m_tags(source, name, lookahead), m_name(name), m_lookahead(lookahead)
    {
    }

    std::unique_ptr<Drawing> read()
    {
        // Set before anything is added, so that handles made during the reading keep clear of
        // those that the look ahead has found. The second call below takes in what was learned on
        // the way.
        m_drawing->raiseHandleSeed(m_tags.firstFreeHandle());
        if (m_tags.upcoming() != "SECTION")
            m_tags.fail("Das ist keine DXF-Datei");
        while (m_tags.upcoming() != "EOF")
            readSection();
        // Can be asked only once everything has been read.
        if (!m_tags.learnedInTime())
            throw Unforeseen();
        m_drawing->raiseHandleSeed(m_tags.firstFreeHandle());

        completeDrawing(*m_drawing);
        // Tables come before blocks, so a style may name an arrow block that is read only later.
        raiseDimStyles(*m_drawing);
        defineNames();
        // Checked last, when all blocks are there. The error names the file but no line.
        if (const auto fault = nestingFault(*m_drawing))
            throw HostError(m_name + ": " + *fault);
        return std::move(m_drawing);
    }

private:
    /// Without the look ahead, what is added keeps the handle that it brings, or the reading starts again.
    template <class Object>
    Handle add(Object&& object)
    {
        // Noted first, because the object may be moved from in the next line. An object without a
        // handle brings 0, so being given any other starts the reading again.
        const Handle brought = object.handle;
        const Handle handle = m_drawing->add(std::forward<Object>(object));
        if (m_lookahead == Lookahead::None && handle != brought)
            throw Unforeseen();
        return handle;
    }

    // Only looks; the chunk is still there to be read.
    void expect(std::string_view type) const
    {
        if (m_tags.upcoming() != type)
            m_tags.fail("Hier fehlt " + std::string(type));
    }

    /// Whether there is more before that end, which no other end may overtake.
    bool before(std::string_view end) const
    {
        const std::string& type = m_tags.upcoming();
        // If a table lacks its ENDTAB, the ENDSEC of the section fails here instead of being read
        // as one more entry. Without this, a loop could run past the end of the file.
        if (type == "EOF" || type == "SECTION" || type == "ENDSEC")
            expect(end);
        return type != end;
    }

    void readSection()
    {
        expect("SECTION");
        const Tags head = m_tags.nextRaw();
        // For the header this same head holds all the variables, as none of them starts a new
        // chunk.
        const std::string name = trim(textAt(head, 2));
        if (name == "HEADER") {
            readHeader(head);
        } else if (name == "OBJECTS") {
            readObjects();
        } else if (name == "TABLES" || name == "BLOCKS" || name == "ENTITIES") {
            while (before("ENDSEC"))
                name == "TABLES" ? readTable() : name == "BLOCKS" ? readBlock() : readEntity(0);
        } else {
            carrySection(name, head);
        }
        expect("ENDSEC");
        m_tags.nextRaw();
    }

    void carrySection(const std::string& name, const Tags& head)
    {
        // Leaves out the two tags that open the section and name it; the minimum guards against a
        // shorter head.
        Tags tags(head.begin() + std::min<std::ptrdiff_t>(2, std::ssize(head)), head.end());
        while (before("ENDSEC"))
            std::ranges::move(m_tags.nextRaw(), std::back_inserter(tags));
        m_drawing->put(Table::Section, name, std::move(tags));
    }

    void readHeader(const Tags& tags)
    {
        constexpr int variableCode = 9;
        // A variable reaches from its 9 to the next 9 or the end: 9, 10, 20, 30, 9 gives a first
        // record with three values. What stands before the first 9 is passed over.
        for (auto first = std::ranges::find(tags, variableCode, &Tag::code); first != tags.end();) {
            const auto last = std::ranges::find(first + 1, tags.end(), variableCode, &Tag::code);
            // Custom properties repeat their variables' names.
            m_drawing->add(Record{Table::Header, stringOf(*first), {first + 1, last}});
            first = last;
        }
    }

    void readTable()
    {
        expect("TABLE");
        Chunk& head = m_tags.next();
        Record list = recordFrom(head, Table::TableHead, textAt(head.body, 2));
        list.tags.clear();
        // The entries of an unknown table are read past, and only its head is kept.
        const auto kind = std::ranges::find(symbolTables(), list.name,
                                            [](const SymbolTable& table) { return std::string(table.type); });
        add(std::move(list));

        while (before("ENDTAB")) {
            Chunk& chunk = m_tags.next();
            if (kind == symbolTables().end())
                continue;
            const std::string name = textAt(chunk.body, 2);
            Record record =
                recordFrom(chunk, kind->table, kind->table == Table::Block ? raisedBlockName(name) : name);
            dropCodes(record.tags, {subclassCode, 2});
            // Two block names can become the same by raising, such as "$MODEL_SPACE" and
            // "*MODEL_SPACE"; the first record stays.
            if (kind->table != Table::Block || !m_drawing->record(Table::Block, record.name))
                add(std::move(record));
        }
        m_tags.next();
    }

    // R12 has no table of block records, so a block may have to be made here. It brings no handle,
    // and without the look ahead that can start the reading again.
    Handle blockRecord(std::string_view name)
    {
        const Record* block = m_drawing->record(Table::Block, name);
        return block ? block->handle : add(Record{Table::Block, std::string(name)});
    }

    /// Entity after entity goes into one of the two spaces, whose records are looked up once.
    Handle spaceRecord(bool paper)
    {
        Handle& space = m_spaces[paper ? 1 : 0];
        // 0 means not looked up yet.
        if (space == 0)
            space = blockRecord(paper ? paperSpaceName : modelSpaceName);
        return space;
    }

    void addBlockEdge(Table table, Chunk& chunk, const std::string& name)
    {
        Record edge = recordFrom(chunk, table, name);
        dropCodes(edge.tags, {subclassCode, 2, 3, 67});
        // Where a block comes twice, the first begin and end stay, while the entities of both go
        // into the same record.
        if (!m_drawing->record(table, name))
            add(std::move(edge));
    }

    void readBlock()
    {
        expect("BLOCK");
        Chunk& begin = m_tags.next();
        const std::string name = raisedBlockName(textAt(begin.body, 2));
        const Handle block = blockRecord(name);
        addBlockEdge(Table::BlockBegin, begin, name);
        while (before("ENDBLK"))
            readEntity(block);
        addBlockEdge(Table::BlockEnd, m_tags.next(), name);
    }

    /// Without a block, into the space that the entity itself names.
    void readEntity(Handle block)
    {
        Chunk& chunk = m_tags.next();
        // Their parents consume these below, so one that arrives here stands alone.
        if (chunk.type == "ATTRIB" || chunk.type == "VERTEX" || chunk.type == "SEQEND")
            m_tags.fail(chunk.type + " gehört zu keinem Objekt");
        // Must be read before `entityFrom` takes the chunk's contents.
        const Handle owner = block != 0 ? block : spaceRecord(intAt(chunk.body, 67) != 0);
        Entity entity = entityFrom(chunk);
        raiseEntity(*m_drawing, entity);
        entity.owner = owner;
        // The handle is needed now and not only in `add`, because attributes are added before
        // their insert and name it as owner.
        if (entity.handle == 0 && m_lookahead == Lookahead::None)
            throw Unforeseen();
        if (entity.handle == 0)
            entity.handle = m_drawing->newHandle();

        // The pointers into the shape hold only until the entity is moved away at the end, so the
        // children must be complete by then.
        if (auto* insert = std::get_if<Insert>(&entity.shape)) {
            // Gathered aside, so that the reference gets them in one allocation.
            m_attributes.clear();
            while (m_tags.upcoming() == "ATTRIB")
                m_attributes.push_back(readAttribute(entity.handle));
            insert->attributes.assign(m_attributes.begin(), m_attributes.end());
            insert->sequenceEnd = readSequenceEnd();
        } else if (auto* polyline = std::get_if<Polyline>(&entity.shape);
                   polyline && chunk.type == "POLYLINE") {
            while (m_tags.upcoming() == "VERTEX")
                polyline->vertices.push_back(vertexFrom(m_tags.next(), entity));
            polyline->sequenceEnd = readSequenceEnd();
        }
        noteNames(entity);
        add(std::move(entity));
    }

    Handle readAttribute(Handle insert)
    {
        Entity attribute = entityFrom(m_tags.next());
        attribute.owner = insert;
        noteNames(attribute);
        return add(std::move(attribute));
    }

    /// What `defineNames` would look up for the entity, each name once.
    void noteNames(const Entity& entity)
    {
        const auto note = [&](Table table, const std::string& name) {
            // Runs of entities on one layer are common, and comparing with the last name spares
            // the search in the set. For A, A, B, A the set is asked three times and holds two
            // names.
            if (std::string& last = m_lastNamed[static_cast<std::size_t>(table)]; name != last) {
                last = name;
                m_named.emplace(table, name);
            }
        };
        forEachNamed(entity, note);
        if (const auto* insert = entity.as<Insert>())
            note(Table::Block, insert->block);
    }

    // 0 where there is none; the writer then gives the end a handle.
    Handle readSequenceEnd() { return m_tags.upcoming() == "SEQEND" ? m_tags.next().handle : 0; }

    void readObjects()
    {
        // Gathered first, because a dictionary decides the table of objects that may stand before
        // or after it.
        std::vector<Record> objects;
        while (before("ENDSEC")) {
            Chunk& chunk = m_tags.next();
            objects.push_back(recordFrom(chunk, Table::Object, chunk.type));
        }
        nameEntries(objects, groupDictionary, Table::Group);
        nameEntries(objects, variableDictionary, Table::Variable);
        for (Record& object : objects)
            add(std::move(object));
    }

    /// Moves the entries of one of the root's dictionaries into a table of their own.
    static void nameEntries(std::vector<Record>& objects, std::string_view dictionaryName, Table table)
    {
        // The first dictionary in the section counts as the root. If it or the wanted entry is
        // missing, or the entry leads back to the root, the objects stay as they are.
        const auto root = std::ranges::find(objects, "DICTIONARY", &Record::name);
        if (root == objects.end())
            return;
        const auto entries = entriesOf(*root);
        const auto entry = std::ranges::find_if(
            entries, [&](const auto& candidate) { return candidate.first == dictionaryName; });
        const auto dictionary = entry == entries.end()
                                    ? objects.end()
                                    : std::ranges::find(objects, entry->second, &Record::handle);
        if (dictionary == objects.end() || dictionary == root)
            return;

        // Must be read before the entries are dropped from the dictionary. An object listed under
        // two names gets the first.
        std::map<Handle, std::string> names;
        for (const auto& [name, handle] : entriesOf(*dictionary))
            names.emplace(handle, name);
        dropCodes(dictionary->tags, {3, 350, 360});
        for (Record& object : objects) {
            // Only objects of the fitting type move; their name, until now the type, becomes the
            // one from the dictionary.
            if (object.name == (table == Table::Group ? "GROUP" : "XRECORD") &&
                names.contains(object.handle)) {
                object.table = table;
                object.name = names.at(object.handle);
            }
        }
    }

    void defineNames()
    {
        for (const std::string& application : m_tags.applications())
            registerApplication(*m_drawing, application);
        // Where each name stands for a record already, going through the entities would add nothing.
        if (std::ranges::all_of(
                m_named, [&](const auto& named) { return m_drawing->record(named.first, named.second); }))
            return;
        for (const Record* block : m_drawing->records(Table::Block)) {
            for (const Entity* entity : m_drawing->entities(block->handle)) {
                defineWhatIsNamed(*m_drawing, *entity);
                const auto* insert = entity->as<Insert>();
                if (!insert)
                    continue;
                // A file of entities alone has references without their blocks.
                if (!m_drawing->record(Table::Block, insert->block))
                    addBlock(*m_drawing, insert->block);
                // Attributes belong to the insert and not to the block, so the loop over the
                // block's entities does not reach them.
                for (const Handle attribute : insert->attributes)
                    defineWhatIsNamed(*m_drawing, *m_drawing->find(attribute));
            }
        }
    }

    TagReader m_tags;
    // Kept between inserts, so that its memory is used again.
    std::vector<Handle> m_attributes;
    std::array<Handle, 2> m_spaces{}; ///< the model's and the paper's
    std::set<std::pair<Table, std::string>> m_named;
    // Indexed by the table's value, so `Section` must stay the highest of them.
    std::array<std::string, static_cast<std::size_t>(Table::Section) + 1> m_lastNamed; ///< by table
    std::string m_name;
    Lookahead m_lookahead;
    std::unique_ptr<Drawing> m_drawing = std::make_unique<Drawing>();
};

/// Most files give what the look ahead would find before it is needed, and are read only once.
template <class Source>
std::unique_ptr<Drawing> readFrom(Source& source, const std::string& name,
                                  const std::function<void()>& rewind)
{
    // Each try has its own `Reader` and drawing, so nothing of a failed one remains. An error in
    // the second try goes to the caller.
    try {
        return Reader(source, name, Lookahead::None).read();
    } catch (const Unforeseen&) {
    } catch (const HostError&) {
        // The look ahead may change what went wrong, and where.
    }
    rewind();
    return Reader(source, name, Lookahead::WholeFile).read();
}

} // namespace

std::unique_ptr<Drawing> parseDxf(std::string_view bytes, const std::string& name)
{
    // A text in memory can be read again as it is, so there is nothing to rewind.
    return readFrom(bytes, name, [] {});
}

std::unique_ptr<Drawing> readDxf(const std::string& path)
{
    FileReader file(path);
    return readFrom(file, path, [&] { file.rewind(); });
}

} // namespace vexa::workbench
