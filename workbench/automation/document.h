// The platform's object model on a drawing.
#pragma once

#include "platform/document.h"
#include "workbench/drawing/copying.h"

#include <map>
#include <set>

namespace vexa::workbench {

/// What a document needs of the command line above it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual AcadUtility& utility() = 0;
    virtual void sendCommand(std::string_view text) = 0;
    /// What the user selects of the entities that pass the test.
    virtual std::vector<Handle> selectOnScreen(const std::function<bool(const Entity&)>& wanted) = 0;
    virtual void openUndoMark() = 0;
    virtual void closeUndoMark() = 0;
};

/// Entities in the order of adding, each once.
class HandleSet {
public:
    void add(Handle handle);
    void remove(const std::set<Handle>& handles);
    void clear();
    /// Without those that have been erased.
    std::vector<Handle> living(const Drawing& drawing) const;

private:
    std::vector<Handle> m_ordered;
    std::set<Handle> m_held;
};

/// An open drawing with what is kept only while it is open. Every reference into it shares it, and finds
/// it empty once the drawing is closed.
struct OpenDrawing {
    std::unique_ptr<Drawing> content;
    DocumentHost* host = nullptr;
    std::string path; ///< on this machine; empty until it is first saved
    std::map<std::string, HandleSet> selectionSets;
    HandleSet pickfirst;
    std::set<Handle> highlighted;
    std::map<std::string, Variant> variables;
    Extent view;                   ///< empty stands for the drawing's extents
    std::uint64_t viewChanges = 0; ///< counts what changes the picture without changing the drawing

    /// Throws `HostError` once it is closed.
    Drawing& drawing() const;
};

using SharedDrawing = std::shared_ptr<OpenDrawing>;

Ref<AcadDocument> makeDocument(const SharedDrawing& open);
/// Nothing where the handle names no entity.
Ref<AcadEntity> entityRef(const SharedDrawing& open, Handle handle);
Handle handleOf(const AcadObject& object);

/// The block that inserting a block's name or a drawing's file shows: a file first becomes the block named
/// after it. Throws `HostError` where the name is neither.
struct BlockToInsert {
    std::string name;
    PassedOver passedOver; ///< of the file
};
BlockToInsert blockToInsert(Drawing& drawing, std::string_view nameOrPath);

std::function<bool(const Entity&)> testFor(const SelectionFilter& filter);

} // namespace vexa::workbench
