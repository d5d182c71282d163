// What all objects of the object model share: they are a handle into an open drawing.
#pragma once

#include "workbench/automation/document.h"

namespace vexa::workbench {

/// Throws `HostError` with that text unless the condition holds.
void require(bool condition, std::string_view refusal);
void requireFinite(Point3 point);
/// Refuses factors of a block with which the size of its texts would be no number any more.
void requireScale(Point3 factors);
/// The record of that name, which must exist.
const Record& requireRecord(const Drawing& drawing, Table table, std::string_view name);
/// The records with each value in the type of its group code.
XData checkedXData(XData records);

template <class Interface>
class Proxy : public Interface {
public:
    Proxy(SharedDrawing open, workbench::Handle handle) : m_open(std::move(open)), m_handle(handle) {}

    std::string Handle() const override { return handleText(ObjectID()); }
    ObjectId ObjectID() const override
    {
        require(Exists(), "Das Objekt wurde gelöscht");
        return static_cast<ObjectId>(m_handle);
    }
    bool Exists() const override
    {
        return m_open->content && (drawing().find(m_handle) || drawing().record(m_handle));
    }

    XData GetXData(std::string_view application) const override
    {
        const XData& all = xdata();
        const TagView wanted = application.empty() ? TagView(all) : recordOf(all, application);
        return {wanted.begin(), wanted.end()};
    }
    void SetXData(const XData& records) override
    {
        requireEditable();
        drawing().setXData(m_handle, checkedXData(records));
    }

protected:
    Drawing& drawing() const { return m_open->drawing(); }
    virtual const XData& xdata() const = 0;
    virtual void requireEditable() const = 0;

    SharedDrawing m_open;
    workbench::Handle m_handle;
};

template <class Interface>
class RecordProxy : public Proxy<Interface> {
public:
    using Proxy<Interface>::Proxy;

    std::string Name() const override { return record().name; }
    std::string ObjectName() const override
    {
        return record().table == Table::Group ? "AcDbGroup" : "AcDbSymbolTableRecord";
    }
    void Delete() override
    {
        require(record().table == Table::Group, "Das Objekt wird noch verwendet");
        this->drawing().erase(this->m_handle);
    }

protected:
    const Record& record() const
    {
        const Record* found = this->drawing().record(this->m_handle);
        require(found, "Das Objekt wurde gelöscht");
        return *found;
    }
    void edit(const std::function<void(Tags&)>& change)
    {
        this->drawing().editRecord(record().handle, [&](Record& changed) { change(changed.tags); });
    }
    const XData& xdata() const override { return record().xdata; }
    void requireEditable() const override { record(); }
};

Entities entityRefs(const SharedDrawing& open, const std::vector<const Entity*>& entities);

// The parts of a document.

Ref<AcadModelSpace> makeModelSpace(const SharedDrawing& open);
Ref<AcadTable<AcadBlock>> makeBlocks(const SharedDrawing& open);
Ref<AcadGrowingTable<AcadLayer>> makeLayers(const SharedDrawing& open);
Ref<AcadLinetypes> makeLinetypes(const SharedDrawing& open);
Ref<AcadTable<AcadDimStyle>> makeDimStyles(const SharedDrawing& open);
Ref<AcadGrowingTable<AcadUCS>> makeCoordinateSystems(const SharedDrawing& open);
Ref<AcadGrowingTable<AcadGroup>> makeGroups(const SharedDrawing& open);
Ref<AcadSelectionSets> makeSelectionSets(const SharedDrawing& open);
Ref<AcadSelectionSet> makePickfirst(const SharedDrawing& open);

} // namespace vexa::workbench
