/*
 * Keeps entities and records in slots by handle, with the indexes, caches and undo steps that
 * depend on them. A change such as `reorder` first calls `save`, which copies the old content into
 * the open step, and then `exchange`, which swaps the content and the index entries. Undoing and
 * redoing use the same `exchange`. The spatial index is only marked as outdated on a change, and
 * `space` brings it up to date. The indexes hold bare pointers, so content must leave them before
 * it is destroyed.
 */
#include "workbench/drawing/store.h"

#include "platform/text.h"
#include "workbench/drawing/figure.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <utility>

namespace vexa::workbench {
namespace {

template <class Pointer>
bool sameValue(const Pointer& a, const Pointer& b)
{
    return a && b ? *a == *b : a == b;
}

bool isAttribute(const Entity& entity)
{
    const auto* text = entity.as<Text>();
    return text && text->kind == Text::Kind::Attribute;
}

} // namespace

/// With the checks for addresses, no place is taken again, so that a pointer which outlives its entity meets
/// a wall.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool placesAreChecked = true;
#elif defined(__has_feature)
constexpr bool placesAreChecked = __has_feature(address_sanitizer);
#else
constexpr bool placesAreChecked = false;
#endif

void EntityBlocks::Release::operator()(Entity* entity) const
{
    // The entity lies inside a `Place`, so going back by its offset finds the owner, and the
    // deleter needs no state.
    auto& place =
        *reinterpret_cast<Place*>(reinterpret_cast<unsigned char*>(entity) - offsetof(Place, entity));
    // Must come before recycling, which may write `nextFree` over the same bytes.
    entity->~Entity();
    place.owner->recycle(place);
}

EntityBlocks::~EntityBlocks()
{
    for (const auto& block : m_blocks)
        ASAN_UNPOISON_MEMORY_REGION(block.get(), sizeof(Block));
}

EntityBlocks::Owned EntityBlocks::place(Entity&& entity)
{
    return Owned(new (take().entity) Entity(std::move(entity)));
}

EntityBlocks::Owned EntityBlocks::place(const Entity& entity)
{
    return Owned(new (take().entity) Entity(entity));
}

EntityBlocks::Place& EntityBlocks::take()
{
    // Returned places come first, then the rest of the last block, then a new block. A returned
    // place still knows its owner, as `nextFree` overlies the entity alone.
    if (m_free) {
        Place& place = *m_free;
        m_free = place.nextFree;
        return place;
    }
    if (m_unused == m_end) {
        m_blocks.emplace_back(new Block);
        m_unused = m_blocks.back()->begin();
        m_end = m_blocks.back()->end();
        ASAN_POISON_MEMORY_REGION(m_blocks.back().get(), sizeof(Block));
    }
    Place& place = *m_unused++;
    ASAN_UNPOISON_MEMORY_REGION(&place, sizeof(Place));
    place.owner = this;
    return place;
}

void EntityBlocks::recycle(Place& place)
{
    if (placesAreChecked) {
        ASAN_POISON_MEMORY_REGION(place.entity, sizeof(Entity));
        return;
    }
    place.nextFree = m_free;
    m_free = &place;
}

void EntityOrder::insert(const Entity& entity)
{
    if (m_listed.empty() || entity.order > m_listed.back().first) {
        m_listed.emplace_back(entity.order, &entity);
    } else if (const auto gap = listed(entity.order); gap != m_listed.end()) {
        // Filling a gap lowers the count; inserting a listed entity again must not.
        m_gaps -= gap->second ? 0 : 1;
        gap->second = &entity;
    } else {
        m_placed.emplace(entity.order, &entity);
    }
}

void EntityOrder::erase(const Entity& entity)
{
    const auto place = listed(entity.order);
    if (place == m_listed.end()) {
        m_placed.erase(entity.order);
        return;
    }
    if (!place->second)
        return;
    place->second = nullptr;
    ++m_gaps;
    // Gaps at the end go at once, so the last entry has an entity. With orders 1 to 5, erasing 4
    // leaves a gap; erasing 5 then drops both and `m_gaps` is 0 again.
    for (; !m_listed.empty() && !m_listed.back().second; --m_gaps)
        m_listed.pop_back();
    if (2 * m_gaps > m_listed.size())
        compact();
}

std::vector<const Entity*> EntityOrder::from(std::size_t position) const
{
    // Filled from the back, where the wanted entities are. With 5 entities, position 3 gives the
    // two highest orders, and a position past the end gives none.
    std::vector<const Entity*> found(size() - std::min(position, size()));
    auto entry = m_listed.rbegin();
    auto placed = m_placed.rbegin();
    for (auto place = found.rbegin(); place != found.rend(); ++place) {
        while (entry != m_listed.rend() && !entry->second)
            ++entry;
        const bool fromList =
            placed == m_placed.rend() || (entry != m_listed.rend() && entry->first > placed->first);
        *place = fromList ? (entry++)->second : (placed++)->second;
    }
    return found;
}

std::vector<EntityOrder::Entry>::iterator EntityOrder::listed(std::int64_t order)
{
    const auto place = std::ranges::lower_bound(m_listed, order, {}, &Entry::first);
    return place != m_listed.end() && place->first == order ? place : m_listed.end();
}

void EntityOrder::compact()
{
    std::vector<Entry> all;
    all.reserve(size());
    forEach([&](const Entity* entity) { all.emplace_back(entity->order, entity); });
    m_listed = std::move(all);
    m_gaps = 0;
    m_placed.clear();
}

Drawing::Store::Content Drawing::Store::Content::copy(EntityBlocks& blocks) const
{
    return {entity ? blocks.place(*entity) : nullptr, record ? std::make_unique<Record>(*record) : nullptr};
}

bool Drawing::Store::Content::operator==(const Content& other) const
{
    return sameValue(entity, other.entity) && sameValue(record, other.record);
}

Drawing::Store::Slot& Drawing::Store::save(Handle handle)
{
    return save(handle, slots[handle]);
}

Drawing::Store::Slot* Drawing::Store::claim(Handle handle)
{
    if (handle == 0)
        return nullptr;
    const auto [slot, isFree] = slots.tryEmplace(handle);
    return isFree ? slot : standAside(handle, *slot);
}

Drawing::Store::Slot* Drawing::Store::standAside(Handle handle, Slot& slot)
{
    // Only while nothing is recorded for undo that would remember the record there.
    const Record* unsaved = slot.content.record.get();
    if (!unsaved || unsaved->table < Table::Header || stepNumber != 0 || !done.empty())
        return nullptr;
    std::unique_ptr<Record> moved = std::move(slot.content.record);
    const Handle aside = takeUnsaved();
    moved->handle = aside;
    slots[aside].content.record = std::move(moved);
    return slots.find(handle);
}

Handle Drawing::Store::takeUnsaved()
{
    while (slots.contains(nextUnsaved))
        ++nextUnsaved;
    return nextUnsaved++;
}

Drawing::Store::Slot& Drawing::Store::save(Handle handle, Slot& slot)
{
    // Only the first change in a step is copied: in step 5 it marks the slot with 5, and later
    // calls find the mark. While `stepNumber` is 0, a slot never marked matches it, so nothing is
    // recorded.
    if (slot.savedInStep != stepNumber) {
        slot.savedInStep = stepNumber;
        openStep.emplace_back(handle, slot.content.copy(entityBlocks));
    }
    dropCurve(handle);
    ++revision;
    return slot;
}

Drawing::Store::Content Drawing::Store::exchange(Handle handle, Content content)
{
    return exchange(handle, slots[handle], std::move(content));
}

Drawing::Store::Content Drawing::Store::exchange(Handle handle, Slot& slot, Content content)
{
    // The old content has to leave before the new enters. Both may have the same owner and order,
    // and erasing last would take out the new entry.
    index(slot.content, false);
    std::swap(slot.content, content);
    index(slot.content, true);
    dropCurve(handle);
    ++revision;
    return content;
}

void Drawing::Store::dropCurve(Handle handle)
{
    if (!curves.empty())
        curves.erase(handle);
}

void Drawing::Store::invalidate(const Entity& entity)
{
    // An attribute counts for its insert, which is then measured anew. Without an index there is
    // nothing to mark, as `space` will read all entities.
    if (entity.owner == modelSpace || isAttribute(entity)) {
        if (spatialIndex)
            moved.insert(isAttribute(entity) ? entity.owner : entity.handle);
        return;
    }

    // All are dropped, since other blocks may contain inserts of the changed one.
    if (!blockExtents.empty())
        blockExtents.clear();
    if (spatialIndex && indexedReaches.contains(entity.owner))
        changedBlocks.insert(entity.owner);
}

void Drawing::Store::indexApplications(const Entity& entity, bool present)
{
    if (entity.owner != modelSpace)
        return;
    for (const Tag& tag : entity.xdata) {
        if (tag.code != xcode::application)
            continue;
        // Comparing the spelling first spares the upper-casing. The pointer survives the adding of
        // other names, as an `unordered_map` does not move its elements.
        if (!lastApplication || stringOf(tag) != lastSpelling) {
            lastApplication = &*applications.try_emplace(toUpper(stringOf(tag))).first;
            lastSpelling = stringOf(tag);
        }
        auto& [name, entities] = *lastApplication;
        if (present) {
            entities.insert(entity);
        } else if (entities.erase(entity); entities.size() == 0) {
            // Erased by iterator, because `name` lies in the element that goes. The remembered
            // pointer must go with it.
            applications.erase(applications.find(name));
            lastApplication = nullptr;
        }
    }
}

void Drawing::Store::index(const Content& content, bool present)
{
    if (const Entity* entity = content.entity.get()) {
        if (!isAttribute(*entity)) {
            auto& block = blocks[entity->owner];
            if (present)
                block.insert(*entity);
            else
                block.erase(*entity);
        }
        indexApplications(*entity, present);
        invalidate(*entity);
    } else if (const Record* record = content.record.get()) {
        TableIndex& table = tables[static_cast<std::size_t>(record->table)];
        table.last = nullptr;
        const auto named = table.named.try_emplace(toUpper(record->name), record).first;
        if (present)
            table.ordered.emplace(record->order, record);
        else
            table.ordered.erase(record->order);
        // The first record with a name holds it. Another whose name is the same in upper case is
        // listed by order alone.
        if (named->second != record)
            return;
        if (present) {
            table.spelled.emplace(record->name, record);
        } else {
            // The key is a view of the record's own name, so it must go while that record lives.
            table.spelled.erase(record->name);
            table.named.erase(named);
        }
    }
}

void Drawing::Store::reorder(Handle handle, std::int64_t order)
{
    // Changing the order in place would leave the block's index with the old number. The handle
    // must stand for an entity.
    Content content = save(handle).content.copy(entityBlocks);
    content.entity->order = order;
    exchange(handle, std::move(content));
}

Extent Drawing::Store::reachOf(const Drawing& drawing, Handle block)
{
    const Record* record = drawing.record(block);
    // A block from (10, 10) to (12, 11) with its base at (10, 10) reaches from (0, 0) to (2, 1).
    const Point3 base = record ? pointAt(drawing.tags(Table::BlockBegin, record->name), 10) : Point3();
    return Transform::shift(base * -1)(drawing.blockExtent(block));
}

const SpatialIndex& Drawing::Store::space(const Drawing& drawing)
{
    // A block that is loaded again mostly reaches as far as before, and then its references stay put.
    const bool outgrown = std::ranges::any_of(std::exchange(changedBlocks, {}), [&](Handle block) {
        return reachOf(drawing, block) != indexedReaches.at(block);
    });
    // Building anew is some ten times cheaper for each entity than updating.
    if (!spatialIndex || outgrown || moved.size() > 100 + drawing.count(modelSpace) / 4) {
        // With 1000 entities in model space, 350 moved ones are still updated singly, and 351
        // bring a rebuild.
        blockExtents.clear();
        indexedReaches.clear();
        std::vector<SpatialIndex::Entry> entries;
        blocks[modelSpace].forEach(
            [&](const Entity* entity) { entries.emplace_back(entity->handle, extentOf(drawing, *entity)); });
        spatialIndex.emplace(entries);
    } else {
        for (const Handle handle : moved) {
            const Entity* entity = drawing.find(handle);
            // An entity that was erased or has left model space gets an empty extent, which takes
            // it out.
            spatialIndex->update(handle, entity && entity->owner == modelSpace ? extentOf(drawing, *entity)
                                                                               : Extent());
        }
    }
    if (!moved.empty())
        moved = std::unordered_set<Handle>();
    return *spatialIndex;
}

Drawing::Store::Step Drawing::Store::takeStep()
{
    // The new number outdates the marks in the slots, so the next change to each is copied again.
    if (stepNumber != 0)
        ++stepNumber;
    // An entity moved and then moved back within the step compares equal by value and leaves no
    // entry.
    std::erase_if(openStep, [&](const auto& change) { return change.second == slots[change.first].content; });
    return std::exchange(openStep, {});
}

void Drawing::Store::swapStep(Step& step)
{
    // Turned round, the list is in the right order for the way back as well.
    std::ranges::reverse(step);
    // The displaced content stays in the step, so swapping the same step again reverts it.
    for (auto& [handle, content] : step)
        content = exchange(handle, std::move(content));
}

bool Drawing::Store::travel(const Drawing& drawing, std::vector<Step>& from, std::vector<Step>& to)
{
    if (from.empty())
        return false;
    // Taken back before the step is swapped, and then dropped, so that it does not get into `to`.
    swapStep(aftermath);
    aftermath.clear();

    // After its swap the step holds the replaced content, which the way back needs and the
    // comparison below reads.
    to.push_back(std::move(from.back()));
    from.pop_back();
    swapStep(to.back());
    // What is only brought back or retagged is as it was. Told of it, the add-in would draw it anew at the
    // present scale, and an update for that scale could never be undone.
    for (const auto& [handle, replaced] : to.back())
        if (const Entity* entity = drawing.find(handle);
            drawing.onModified && entity && replaced.entity && entity->shape != replaced.entity->shape)
            drawing.onModified(handle);
    return true;
}

} // namespace vexa::workbench
