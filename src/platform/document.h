// An open drawing.
#pragma once

#include "platform/selection_set.h"
#include "platform/tables.h"
#include "platform/utility.h"

namespace vexa {

/// The references that its members return without a `Ref` live as long as the document object does.
class AcadDocument : public AutomationObject {
public:
    /// The path of its file; empty for a drawing that has never been saved.
    virtual std::string FullName() const = 0;

    virtual AcadModelSpace& ModelSpace() = 0;
    virtual AcadTable<AcadBlock>& Blocks() = 0;
    virtual AcadGrowingTable<AcadLayer>& Layers() = 0;
    virtual AcadLinetypes& Linetypes() = 0;
    virtual AcadTable<AcadDimStyle>& DimStyles() = 0;
    virtual AcadGrowingTable<AcadUCS>& UserCoordinateSystems() = 0;
    virtual AcadGrowingTable<AcadGroup>& Groups() = 0;
    virtual AcadSelectionSets& SelectionSets() = 0;
    /// What the user has selected outside a command.
    virtual Ref<AcadSelectionSet> PickfirstSelectionSet() = 0;
    virtual AcadUtility& Utility() = 0;

    /// Both give nothing for an erased entity and for an object that is no entity.
    virtual Ref<AcadEntity> HandleToObject(std::string_view handle) = 0;
    virtual Ref<AcadEntity> ObjectIdToObject(ObjectId id) = 0;

    virtual Ref<AcadLayer> ActiveLayer() = 0;
    /// Refuses a frozen layer.
    virtual void SetActiveLayer(const AcadLayer& layer) = 0;
    virtual Ref<AcadDimStyle> ActiveDimStyle() = 0;
    virtual void SetActiveDimStyle(const AcadDimStyle& style) = 0;
    /// Nothing while the world system, or one without a name, is current.
    virtual Ref<AcadUCS> ActiveUCS() = 0;
    /// An empty reference makes the world system current.
    virtual void SetActiveUCS(const Ref<AcadUCS>& system) = 0;
    virtual bool ModelSpaceIsActive() const = 0;

    virtual Point3 WorldToUser(Point3 point) const = 0;
    /// From the object coordinates of an entity with that normal.
    virtual Point3 ObjectToWorld(Point3 point, Point3 normal) const = 0;

    /// System variables; both refuse a name that the host does not know.
    virtual Variant GetVariable(std::string_view name) const = 0;
    virtual void SetVariable(std::string_view name, const Variant& value) = 0;

    /// Types the text on the command line, where a carriage return or a blank ends an input. It returns
    /// when the command has ended: a command that needs more input asks the user for it. What goes wrong
    /// is said on the command line.
    virtual void SendCommand(std::string_view text) = 0;

    /// What lies between the two is one undo step. Marks nest.
    virtual void StartUndoMark() = 0;
    virtual void EndUndoMark() = 0;

    /// The part of the drawing that the active viewport shows.
    virtual Box ActiveViewport() const = 0;
    virtual void ZoomWindow(Point3 corner, Point3 opposite) = 0;
    virtual void Regen() = 0;
};

} // namespace vexa
