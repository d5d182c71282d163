/*
 * Changes the state of the host, drawing or dialog for the length of a scope. Each bracket hands
 * its base AtScopeEnd a step that undoes the change; the earlier value, where one is needed, is
 * read in that step's capture, before anything is altered. Event forwarding is mirrored in
 * cx.EventsEnabled, which also lets nested brackets return to the state of the enclosing one.
 */
#include "foundation/scopes.h"

#include "foundation/product.h"

namespace vexa {
namespace {

std::string_view forwardingMacro(bool enable)
{
    if (isGeneration16)
        return enable ? "VexaEventsEnable" : "VexaEventsDisable";
    return enable ? "Vexa15.dvb!EventsEnable" : "Vexa15.dvb!EventsDisable";
}

// Compares by object ID, not by reference. Two nulls are equal; a null and an object are not.
bool same(const Ref<AcadObject>& a, const Ref<AcadObject>& b)
{
    return a && b ? a->ObjectID() == b->ObjectID() : !a && !b;
}

} // namespace

bool ObjectEvents_IsEnabled(const Context& cx)
{
    return cx.EventsEnabled;
}

void ObjectEvents_Enable(Context& cx, bool enable)
{
    // The macro runs only on a real change. The flag follows even if the host refuses the macro.
    if (enable != cx.EventsEnabled && cx.AcadApp)
        attempt([&] { cx.AcadApp->RunMacro(forwardingMacro(enable)); });
    cx.EventsEnabled = enable;
}

ForwardingOff::ForwardingOff(Context& cx)
    : AtScopeEnd([&cx, before = ObjectEvents_IsEnabled(cx)] { ObjectEvents_Enable(cx, before); })
{
    ObjectEvents_Enable(cx, false);
}

UndoStep::UndoStep(Context& cx) : AtScopeEnd([&cx] { cx.doc().EndUndoMark(); })
{
    cx.doc().StartUndoMark();
}

SavedDrawingState Acad_SaveDrawingState(Context& cx)
{
    AcadDocument& doc = cx.doc();
    SavedDrawingState saved{doc.ActiveUCS(), doc.ActiveLayer(), doc.ActiveDimStyle(),
                            doc.GetVariable("EXPERT"), cx.SavedActiveLayer};
    doc.StartUndoMark();
    // The outer saved layer was copied into `saved` above; overwriting it earlier would lose what
    // a nested save has to put back.
    cx.SavedActiveLayer = saved.layer;
    attempt([&] { doc.SetVariable("EXPERT", 2); });
    return saved;
}

void Acad_RestoreDrawingState(Context& cx, const SavedDrawingState& saved)
{
    cx.SavedActiveLayer = saved.outerSavedLayer;

    // Only what differs is set, so that a cancelled command leaves the drawing unmodified.
    AcadDocument& doc = cx.doc();
    attempt([&] {
        if (saved.dimStyle && !same(saved.dimStyle, doc.ActiveDimStyle()))
            doc.SetActiveDimStyle(*saved.dimStyle);
    });
    attempt([&] {
        if (saved.layer && !same(saved.layer, doc.ActiveLayer()))
            doc.SetActiveLayer(*saved.layer);
    });
    attempt([&] {
        // A null coordinate system is written back too, whereas a null layer or dimension style is
        // skipped.
        if (!same(saved.system, doc.ActiveUCS()))
            doc.SetActiveUCS(saved.system);
    });
    // Still inside the undo mark that the save opened, so it has to precede EndUndoMark.
    attempt([&] { doc.SetVariable("EXPERT", saved.expert); });
    doc.EndUndoMark();
}

DrawingStateScope::DrawingStateScope(Context& cx)
    : AtScopeEnd([&cx, saved = Acad_SaveDrawingState(cx)] { Acad_RestoreDrawingState(cx, saved); })
{
}

SystemVariableScope::SystemVariableScope(Context& cx, const std::string& name, const Variant& value)
    : AtScopeEnd([&cx, name, before = cx.doc().GetVariable(name)] { cx.doc().SetVariable(name, before); })
{
    // If this throws, the base is already built, so its destructor still writes the old value
    // back.
    cx.doc().SetVariable(name, value);
}

DialogHidden::DialogHidden(Context& cx) : AtScopeEnd([&cx] { cx.form().FormVisible(true); })
{
    cx.form().FormVisible(false);
}

Hourglass::Hourglass(Context& cx) : AtScopeEnd([&cx] { cx.form().setHourglass(false); })
{
    cx.form().setHourglass(true);
}

TemporaryEntity::TemporaryEntity(const Ref<AcadEntity>& entity)
    : AtScopeEnd([entity] {
          if (entity && entity->Exists())
              entity->Delete();
      })
{
}

} // namespace vexa
