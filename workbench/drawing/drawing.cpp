/*
 * Keeps a drawing's entities and records in slots found by handle, and answers queries from
 * indexes and caches held in the same store. Each change first passes the slot through `save` and
 * then swaps its content or edits it in place. Changes gather in an open step until `closeStep`
 * files it under `done`, and `undo` and `redo` move steps between `done` and `undone`. Const
 * queries write to the store too: block extents, longer curves and the last record found are kept
 * there.
 */
#include "workbench/drawing/drawing.h"

#include "platform/text.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/figure.h"
#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/drawing/store.h"

namespace vexa::workbench {
namespace {

template <class T>
void append(std::vector<T>& to, std::vector<T> from)
{
    // `from` is a parameter by value, so a caller that moves its list in is left with an empty
    // one.
    std::ranges::move(from, std::back_inserter(to));
}

// Erases the parts first, then the three records that share the block's name. The block record
// goes last because `block` refers to it and its name is still needed to find the other two. Both
// of those must exist, since the lookup result is dereferenced.
void eraseBlock(Drawing& drawing, const Record& block)
{
    for (const Entity* part : drawing.entities(block.handle))
        drawing.erase(part->handle);
    for (const Table table : {Table::BlockBegin, Table::BlockEnd, Table::Block})
        drawing.erase(drawing.record(table, block.name)->handle);
}

} // namespace

Drawing::Drawing() : m_store(std::make_unique<Store>()) {}

// Defined here, where `Store` is complete, because the `unique_ptr` needs the full type to delete
// it.
Drawing::~Drawing() = default;

Handle Drawing::newHandle()
{
    // Every handle that is taken below the records without one in the file lies below the seed, until the
    // seed has gone round.
    Store& store = *m_store;
    // The increment stands before the flag in the `||`, or a set flag would skip it and the loop
    // would stay on the same seed. Zero counts as taken, so a seed that has wrapped moves on to 1
    // or beyond.
    while ((store.seed >= Store::firstUnsaved || store.seedWentRound) && isTaken(store.seed))
        store.seedWentRound = ++store.seed == 0 || store.seedWentRound;
    const Handle handle = store.seed++;
    store.seedWentRound = store.seedWentRound || store.seed == 0;
    return handle;
}

Handle Drawing::handleSeed() const
{
    return m_store->seed;
}

// The seed only rises here. After the highest handle of all, `handle + 1` wraps to 0 and `max`
// leaves the seed as it was.
void Drawing::raiseHandleSeed(Handle seed)
{
    m_store->seed = std::max(m_store->seed, seed);
}

bool Drawing::isTaken(Handle handle) const
{
    return handle == 0 || m_store->slots.contains(handle);
}

// A slot can outlast its content: one that holds neither entity nor record marks an erased handle.
// `isTaken` still reports such a handle.
bool Drawing::wasErased(Handle handle) const
{
    return m_store->slots.contains(handle) && !find(handle) && !record(handle);
}

const Entity* Drawing::find(Handle handle) const
{
    const Store::Slot* slot = m_store->slots.find(handle);
    return slot ? slot->content.entity.get() : nullptr;
}

Handle Drawing::modelSpace() const
{
    return m_store->modelSpace;
}

std::size_t Drawing::count(Handle block) const
{
    return m_store->blocks[block].size();
}

std::vector<const Entity*> Drawing::entities(Handle block, std::size_t from) const
{
    return m_store->blocks[block].from(from);
}

std::vector<const Entity*> Drawing::withApplication(std::string_view application) const
{
    // Applications are indexed under their upper-case names, so the search ignores case.
    const auto entry = m_store->applications.find(toUpper(application));
    if (entry == m_store->applications.end())
        return {};
    return entry->second.from(0);
}

std::vector<Located> Drawing::near(const Extent& window) const
{
    std::vector<std::pair<std::int64_t, Located>> found;
    for (const auto& [handle, extent] : m_store->space(*this).meeting(window)) {
        const Entity* entity = find(handle);
        found.emplace_back(entity->order, Located{entity, extent});
    }
    // The spatial index knows nothing of drawing order, so the hits are sorted by `order`, lowest
    // first, which puts the topmost entity last.
    std::ranges::sort(found, {}, [](const auto& entry) { return entry.first; });

    std::vector<Located> ordered;
    ordered.reserve(found.size());
    for (const auto& entry : found)
        ordered.push_back(entry.second);
    return ordered;
}

Extent Drawing::extent() const
{
    return m_store->space(*this).extent();
}

Extent Drawing::blockExtent(Handle block) const
{
    // The empty entry also ends the descent into a block that contains itself.
    const auto [known, isNew] = m_store->blockExtents.try_emplace(block);
    if (!isNew)
        return known->second;

    Extent extent;
    for (const Entity* entity : entities(block))
        if (isPartOfBlock(*entity))
            extent.add(extentOf(*this, *entity));
    // Looked up again rather than written through `known`, since measuring nested blocks adds
    // entries of their own in the meantime.
    m_store->blockExtents[block] = extent;
    // An anonymous block changes only together with the one entity that shows it.
    if (const Record* named = record(block); named && !named->name.starts_with('*'))
        m_store->indexedReaches.try_emplace(block, Store::reachOf(*this, block));
    return extent;
}

std::shared_ptr<const Curve> Drawing::curve(const Entity& entity) const
{
    const auto* polyline = entity.as<Polyline>();
    // Curves of polylines with five or more vertices are kept, and anything simpler is built on
    // each call. The address test matters as well: an altered copy with the same handle must
    // neither receive the kept curve nor replace it.
    const bool worthKeeping = polyline && polyline->vertices.size() > 4 && find(entity.handle) == &entity;
    if (!worthKeeping)
        return makeCurve(entity);
    auto& kept = m_store->curves[entity.handle];
    if (!kept)
        kept = makeCurve(entity);
    return kept;
}

Handle Drawing::add(Entity entity)
{
    Store::Slot* slot = m_store->claim(entity.handle);
    if (!slot)
        slot = &m_store->slots[entity.handle = newHandle()];
    // Copied out now, because the entity is moved away below while its handle is still needed.
    const Handle handle = entity.handle;
    raiseHandleSeed(handle + 1);
    entity.order = ++m_store->frontOrder;
    m_store->exchange(handle, m_store->save(handle, *slot),
                      {.entity = m_store->entityBlocks.place(std::move(entity))});
    if (onModified)
        onModified(handle);
    return handle;
}

// The handle must belong to a living entity. What was derived from the old shape is dropped while
// that shape is still there, and listeners are told once the new one is complete.
void Drawing::edit(Handle handle, const std::function<void(Entity&)>& change)
{
    Entity& entity = *m_store->save(handle).content.entity;
    m_store->invalidate(entity);
    change(entity);
    if (onModified)
        onModified(handle);
}

void Drawing::bringToFront(Handle handle)
{
    m_store->reorder(handle, ++m_store->frontOrder);
}

void Drawing::sendToBack(Handle handle)
{
    m_store->reorder(handle, --m_store->backOrder);
}

void Drawing::erase(Handle handle)
{
    m_store->save(handle);
    // `erased` keeps the former content alive after the slot is emptied, so its attributes and
    // dimension block can still be looked up. For a record the work ends here.
    const Store::Content erased = m_store->exchange(handle, {});
    if (!erased.entity)
        return;
    if (const auto* insert = erased.entity->as<Insert>())
        for (const Handle attribute : insert->attributes)
            erase(attribute);
    if (const Record* block = ownDimensionBlock(*this, *erased.entity))
        eraseBlock(*this, *block);
}

void Drawing::setXData(Handle handle, const XData& records)
{
    // An application name with nothing behind it is not registered: of A, a value, B, only A is.
    // Written as `i + 1 < size`, the test also holds for an empty list, where `size - 1` would
    // wrap.
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
        if (records[i].code == xcode::application)
            registerApplication(*this, stringOf(records[i]));

    if (record(handle))
        return editRecord(handle, [&](Record& changed) { mergeXData(changed.xdata, records); });
    edit(handle, [&](Entity& entity) {
        // The entity leaves the application index under its old data and returns under the new.
        // `edit` does not do this itself, which is why other changes must leave extended data
        // alone.
        m_store->indexApplications(entity, false);
        mergeXData(entity.xdata, records);
        m_store->indexApplications(entity, true);
    });
}

const Record* Drawing::record(Handle handle) const
{
    const Store::Slot* slot = m_store->slots.find(handle);
    return slot ? slot->content.record.get() : nullptr;
}

const Record* Drawing::record(Table table, std::string_view name) const
{
    // Three tries, cheapest first: the last record found, the exact spelling, then the upper-case
    // name. A differently spelled name, such as "WALLS" for "Walls", is found by the third.
    Store::TableIndex& index = m_store->tables[static_cast<std::size_t>(table)];
    if (index.last && index.last->name == name)
        return index.last;
    if (const auto found = index.spelled.find(name); found != index.spelled.end())
        return index.last = found->second;
    const auto found = index.named.find(toUpper(name));
    return found == index.named.end() ? nullptr : found->second;
}

std::vector<const Record*> Drawing::records(Table table) const
{
    std::vector<const Record*> found;
    for (const auto& entry : m_store->tables[static_cast<std::size_t>(table)].ordered)
        found.push_back(entry.second);
    return found;
}

Handle Drawing::add(Record record)
{
    Store::Slot* slot = nullptr;
    // The header's variables and the sections draw their handles from a separate supply and leave
    // the seed alone. The other tables share the entities' handles.
    if (record.table >= Table::Header) {
        slot = &m_store->slots[record.handle = m_store->takeUnsaved()];
    } else {
        slot = m_store->claim(record.handle);
        if (!slot)
            slot = &m_store->slots[record.handle = newHandle()];
        raiseHandleSeed(record.handle + 1);
    }
    const Handle handle = record.handle;
    if (record.table == Table::Block && m_store->modelSpace == 0 &&
        equalsIgnoreCase(record.name, modelSpaceName))
        m_store->modelSpace = handle;
    record.order = ++m_store->frontOrder;
    m_store->exchange(handle, m_store->save(handle, *slot),
                      {.record = std::make_unique<Record>(std::move(record))});
    return handle;
}

void Drawing::editRecord(Handle handle, const std::function<void(Record&)>& change)
{
    change(*m_store->save(handle).content.record);
}

TagView Drawing::tags(Table table, std::string_view name) const
{
    const Record* found = record(table, name);
    return found ? TagView(found->tags) : TagView();
}

void Drawing::put(Table table, std::string_view name, Tags tags)
{
    const Record* found = record(table, name);
    // Equal tags cause no edit, so putting the same values again leaves nothing to undo.
    if (!found)
        add(Record{table, std::string(name), std::move(tags)});
    else if (found->tags != tags)
        editRecord(found->handle, [&](Record& changed) { changed.tags = std::move(tags); });
}

void Drawing::clearHistory()
{
    ++m_store->stepNumber;
    m_store->openStep.clear();
    m_store->aftermath.clear();
    m_store->done.clear();
    m_store->undone.clear();
}

void Drawing::closeStep()
{
    Store::Step step = m_store->takeStep();
    // An empty step returns before `undone` is cleared. `redo` depends on this, as it closes the
    // open step first: with no changes pending the undone steps survive, otherwise they are
    // discarded and there is nothing to redo.
    if (step.empty())
        return;

    // New work builds on the aftermath, which thereby becomes part of the step before.
    if (!m_store->done.empty())
        append(m_store->done.back(), std::move(m_store->aftermath));
    m_store->aftermath.clear();
    m_store->undone.clear();
    m_store->done.push_back(std::move(step));
}

void Drawing::extendLastStep()
{
    const std::size_t before = m_store->done.size();
    closeStep();
    // With three steps before and four after, the fourth is appended to the third and removed.
    // Without an earlier step the new one stands alone, and without changes nothing is merged.
    if (before > 0 && m_store->done.size() > before) {
        append(m_store->done[before - 1], std::move(m_store->done.back()));
        m_store->done.pop_back();
    }
}

void Drawing::closeAftermath()
{
    // Unlike `closeStep` this leaves `undone` alone, so a redo remains possible.
    append(m_store->aftermath, m_store->takeStep());
}

bool Drawing::undo()
{
    // Pending changes become a step of their own first, so they are what this call takes back.
    closeStep();
    return m_store->travel(*this, m_store->done, m_store->undone);
}

bool Drawing::redo()
{
    closeStep();
    return m_store->travel(*this, m_store->undone, m_store->done);
}

std::uint64_t Drawing::revision() const
{
    return m_store->revision;
}

} // namespace vexa::workbench
