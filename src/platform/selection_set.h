// Collecting entities by what they are and where they lie.
#pragma once

#include "platform/entities.h"

namespace vexa {

/// An empty field admits everything. Type and layer are wildcard patterns, several separated by ",";
/// letter case is ignored throughout.
struct SelectionFilter {
    std::string type; ///< as a drawing file names it: "INSERT", "LWPOLYLINE"
    std::string layer;
    std::string application; ///< one whose extended data the entity carries
};

/// Holds each entity once, in the order of adding; an erased entity leaves the set.
class AcadSelectionSet : public AutomationObject {
public:
    virtual std::size_t Count() const = 0;
    virtual Entities Items() const = 0;

    /// Adds from all of model space, oldest first, hidden entities too.
    virtual void SelectAll(const SelectionFilter& filter) = 0;
    /// Adds the visible entities that lie in the window or cross it in plan, oldest first.
    virtual void SelectCrossing(Point3 corner, Point3 opposite, const SelectionFilter& filter) = 0;
    /// Adds what the user selects; Escape adds nothing.
    virtual void SelectOnScreen(const SelectionFilter& filter) = 0;
    virtual void AddItems(const Entities& entities) = 0;
    virtual void RemoveItems(const Entities& entities) = 0;
    virtual void Clear() = 0;

    /// Erases the members from the drawing; those on a locked layer stay.
    virtual void Erase() = 0;
    /// Takes the set, not its members, out of the drawing.
    virtual void Delete() = 0;
};

class AcadSelectionSets : public AutomationObject {
public:
    virtual Ref<AcadSelectionSet> Item(std::string_view name) const = 0;
    /// The set of that name, made where there is none.
    virtual Ref<AcadSelectionSet> Add(std::string_view name) = 0;
};

} // namespace vexa
