// A drawing: its entities and records, the indexes over them, and the history of their changes.
#pragma once

#include "workbench/drawing/entity.h"

#include <functional>

namespace vexa::workbench {

class Curve;

constexpr std::string_view modelSpaceName = "*Model_Space";
constexpr std::string_view paperSpaceName = "*Paper_Space";

struct Located {
    const Entity* entity;
    Extent extent;
};

/// It stores what it is given; what an edit may do is for its callers to decide. A pointer to an entity
/// or a record holds until that is erased, or until an undo or redo.
class Drawing {
public:
    /// Without even the standard records; see `completeDrawing`.
    Drawing();
    ~Drawing();

    Handle newHandle();
    Handle handleSeed() const;
    void raiseHandleSeed(Handle seed);
    bool isTaken(Handle handle) const;
    bool wasErased(Handle handle) const;

    // Entities

    const Entity* find(Handle handle) const;
    Handle modelSpace() const;
    std::size_t count(Handle block) const;
    /// A block's entities in their order, from that position on.
    std::vector<const Entity*> entities(Handle block, std::size_t from = 0) const;
    /// Both search model space and keep its order.
    std::vector<const Entity*> withApplication(std::string_view application) const;
    std::vector<Located> near(const Extent& window) const;
    Extent extent() const;
    Extent blockExtent(Handle block) const;
    /// Null for an entity that is no curve.
    std::shared_ptr<const Curve> curve(const Entity& entity) const;

    /// Keeps the entity's handle where that is free, and puts it on top of its owner's.
    Handle add(Entity entity);
    /// The change leaves handle, owner, order and extended data alone.
    void edit(Handle handle, const std::function<void(Entity&)>& change);
    void bringToFront(Handle handle);
    void sendToBack(Handle handle);
    /// Of an entity, with its attributes, or of a record.
    void erase(Handle handle);
    /// Of an entity or a record; see `mergeXData`. It registers the applications.
    void setXData(Handle handle, const XData& records);

    // Records

    const Record* record(Handle handle) const;
    const Record* record(Table table, std::string_view name) const;
    std::vector<const Record*> records(Table table) const;
    Handle add(Record record);
    /// The change leaves table, name and handle alone.
    void editRecord(Handle handle, const std::function<void(Record&)>& change);
    /// The tags of the record of that name; none where there is no such record.
    TagView tags(Table table, std::string_view name) const;
    /// Gives the record of that name these tags, adding it if need be.
    void put(Table table, std::string_view name, Tags tags);

    // History. Changes are recorded once `clearHistory` has been called.

    void clearHistory();
    /// What has changed since the last call becomes one undo step.
    void closeStep();
    /// The same, but as part of the step before.
    void extendLastStep();
    /// What has changed since the last undo or redo merely follows from it. It is no step of its own, and
    /// the next undo or redo takes it back first.
    void closeAftermath();
    /// False where there is nothing to undo or redo.
    bool undo();
    bool redo();

    /// Grows with every change.
    std::uint64_t revision() const;
    /// Told of each entity that is added or changed, and of each whose shape an undo or redo changes.
    std::function<void(Handle)> onModified;

private:
    struct Store;
    std::unique_ptr<Store> m_store;
};

} // namespace vexa::workbench
