// Brackets around a piece of work. Each puts back what it found, on every way out, and they nest.
#pragma once

#include "foundation/context.h"

#include <functional>

namespace vexa {

bool ObjectEvents_IsEnabled(const Context& cx);
/// Switches the host's forwarding of events, and with it the event hub.
void ObjectEvents_Enable(Context& cx, bool enable);

/// Runs a step when the scope ends. A refusal by the host is passed over.
class AtScopeEnd {
public:
    explicit AtScopeEnd(std::function<void()> step) : m_step(std::move(step)) {}
    AtScopeEnd(const AtScopeEnd&) = delete;
    AtScopeEnd& operator=(const AtScopeEnd&) = delete;
    ~AtScopeEnd() { attempt(m_step); }

private:
    std::function<void()> m_step;
};

/// The add-in's own edits must queue no rebuilds.
class ForwardingOff : AtScopeEnd {
public:
    explicit ForwardingOff(Context& cx);
};

/// Makes the work one undo step.
class UndoStep : AtScopeEnd {
public:
    explicit UndoStep(Context& cx);
};

struct SavedDrawingState {
    Ref<AcadUCS> system;
    Ref<AcadLayer> layer;
    Ref<AcadDimStyle> dimStyle;
    Variant expert;
    Ref<AcadLayer> outerSavedLayer;
};

SavedDrawingState Acad_SaveDrawingState(Context& cx);
void Acad_RestoreDrawingState(Context& cx, const SavedDrawingState& saved);

/// Makes the work one undo step, and keeps the user's layer, coordinate system and dimension style.
class DrawingStateScope : AtScopeEnd {
public:
    explicit DrawingStateScope(Context& cx);
};

/// Gives a system variable another value for a while.
class SystemVariableScope : AtScopeEnd {
public:
    SystemVariableScope(Context& cx, const std::string& name, const Variant& value);
};

/// The dialog steps aside while the user works in the drawing.
class DialogHidden : AtScopeEnd {
public:
    explicit DialogHidden(Context& cx);
};

class Hourglass : AtScopeEnd {
public:
    explicit Hourglass(Context& cx);
};

/// A construction aid, which is erased again unless it is already gone.
class TemporaryEntity : AtScopeEnd {
public:
    explicit TemporaryEntity(const Ref<AcadEntity>& entity);
};

} // namespace vexa
