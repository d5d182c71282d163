// The inside of a `Drawing`.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/drawing/handle_table.h"
#include "workbench/drawing/spatial_index.h"

#include <array>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace vexa::workbench {

/// Entities by their order, as of one block or with one application. Those that come on top, as all do while
/// a file is read, stand in a list; the few that go below or between the others wait in a tree beside it. An
/// erased one leaves a gap in the list, which it fills again when it comes back, until the gaps are half of
/// the list. Adding or erasing one twice does no more than once.
class EntityOrder {
public:
    void insert(const Entity& entity);
    void erase(const Entity& entity);
    std::size_t size() const { return m_listed.size() - m_gaps + m_placed.size(); }
    /// From that position on.
    std::vector<const Entity*> from(std::size_t position) const;

    template <class Use>
    void forEach(const Use& use) const
    {
        auto placed = m_placed.begin();
        for (const auto& [order, entity] : m_listed) {
            for (; placed != m_placed.end() && placed->first < order; ++placed)
                use(placed->second);
            if (entity)
                use(entity);
        }
        for (; placed != m_placed.end(); ++placed)
            use(placed->second);
    }

private:
    using Entry = std::pair<std::int64_t, const Entity*>;

    /// Where the list holds that order, or its end.
    std::vector<Entry>::iterator listed(std::int64_t order);
    /// Drops the gaps and takes in the tree.
    void compact();

    std::vector<Entry> m_listed; ///< rising; a gap has no entity
    std::size_t m_gaps = 0;
    std::map<std::int64_t, const Entity*> m_placed;
};

/// Places a drawing's entities side by side, by the hundred in one allocation, and hands the place of one
/// that goes to the next: reading a file then allocates once for many, and closing frees once for many.
class EntityBlocks {
public:
    struct Release {
        void operator()(Entity* entity) const;
    };
    using Owned = std::unique_ptr<Entity, Release>;

    EntityBlocks() = default;
    EntityBlocks(const EntityBlocks&) = delete;
    EntityBlocks& operator=(const EntityBlocks&) = delete;
    /// Once all its entities have gone.
    ~EntityBlocks();

    Owned place(Entity&& entity);
    Owned place(const Entity& entity);

private:
    struct Place {
        EntityBlocks* owner;
        union {
            alignas(Entity) unsigned char entity[sizeof(Entity)];
            Place* nextFree;
        };
    };
    static constexpr std::size_t blockSize = 128;
    using Block = std::array<Place, blockSize>;

    Place& take();
    void recycle(Place& place);

    std::vector<std::unique_ptr<Block>> m_blocks;
    Place* m_unused = nullptr; ///< in the last block
    Place* m_end = nullptr;
    Place* m_free = nullptr;
};

struct Drawing::Store {
    /// What a handle stands for: an entity, a record, or, once that is erased, nothing.
    struct Content {
        EntityBlocks::Owned entity;
        std::unique_ptr<Record> record;

        Content copy(EntityBlocks& blocks) const;
        bool operator==(const Content& other) const;
    };
    struct Slot {
        Content content;
        std::uint64_t savedInStep = 0;
    };
    /// Undoing and redoing both swap these with what the slots hold.
    using Step = std::vector<std::pair<Handle, Content>>;

    struct TableIndex {
        std::map<std::int64_t, const Record*> ordered;
        std::unordered_map<std::string, const Record*> named; ///< in upper case
        /// The same by their own spelling, which most look-ups use and which needs no converting.
        std::unordered_map<std::string_view, const Record*> spelled;
        /// The last found by its spelling, as entity after entity names the same layer; none after a change.
        const Record* last = nullptr;
    };

    /// Keeps what the slot holds for the open step, before it is changed.
    Slot& save(Handle handle);
    Slot& save(Handle handle, Slot& slot);
    /// The slot of a handle that is free, which is thereby taken; null for a handle that is not.
    Slot* claim(Handle handle);
    /// A record that has no handle in the file makes way for what the file names so; null for anything else.
    [[gnu::noinline]] Slot* standAside(Handle handle, Slot& slot);
    /// The next free handle for a record that has none in the file.
    Handle takeUnsaved();
    /// Puts other content into a slot and into the indexes, and returns what was there.
    Content exchange(Handle handle, Content content);
    Content exchange(Handle handle, Slot& slot, Content content);
    void dropCurve(Handle handle);
    /// Drops what was computed from the entity.
    void invalidate(const Entity& entity);
    void indexApplications(const Entity& entity, bool present);
    void index(const Content& content, bool present);
    void reorder(Handle handle, std::int64_t order);
    /// A block's extent as seen from its base point.
    static Extent reachOf(const Drawing& drawing, Handle block);
    const SpatialIndex& space(const Drawing& drawing);

    /// The open step without what has come back to where it was.
    Step takeStep();
    void swapStep(Step& step);
    bool travel(const Drawing& drawing, std::vector<Step>& from, std::vector<Step>& to);

    EntityBlocks entityBlocks;
    /// The first handle of the records that have none in the file.
    static constexpr Handle firstUnsaved = Handle(1) << 62;

    /// An erased entity or record keeps its slot, so that its handle stays taken.
    HandleTable<Slot> slots;
    Handle seed = 1;
    bool seedWentRound = false; ///< past the last handle of all, to the first
    Handle nextUnsaved = firstUnsaved;
    std::int64_t frontOrder = 0;
    std::int64_t backOrder = 0;
    std::uint64_t revision = 0;
    Handle modelSpace = 0;

    std::unordered_map<Handle, EntityOrder> blocks;
    /// Model space's entities by the names of their applications, in upper case.
    std::unordered_map<std::string, EntityOrder> applications;
    /// The entry of the name that came last, in its spelling: entity after entity mostly names the same.
    std::pair<const std::string, EntityOrder>* lastApplication = nullptr;
    std::string lastSpelling;
    std::array<TableIndex, static_cast<std::size_t>(Table::Section) + 1> tables;
    std::unordered_map<Handle, Extent> blockExtents;
    std::unordered_map<Handle, std::shared_ptr<const Curve>>
        curves;                               ///< of the long polylines, once asked for
    std::optional<SpatialIndex> spatialIndex; ///< built when first asked, and brought up to date likewise
    std::unordered_set<Handle> moved;
    std::unordered_map<Handle, Extent> indexedReaches; ///< of the blocks that the index may rest on
    std::unordered_set<Handle> changedBlocks;          ///< of those

    std::uint64_t stepNumber = 0; ///< 0 while nothing is recorded
    Step openStep;
    Step aftermath;
    std::vector<Step> done;
    std::vector<Step> undone;
};

} // namespace vexa::workbench
