// The small components and outside LISP functions that other products would bring along.
#pragma once

#include "workbench/commands/editor.h"

namespace vexa::workbench {

/// Evaluates in that editor, and refuses once its drawing is closed.
Ref<AutomationObject> makeVisualLisp(Editor& editor);
/// Keeps its variables in the drawing, so that they are saved with it.
Ref<AutomationObject> makeVariableServer(const SharedDrawing& open);

/// `adr_texte_lesbar`, `Vexa_ClipSig` and `Rix_DrawOrderBack_SingleEnt`.
void defineOutsideFunctions(Editor& editor);

} // namespace vexa::workbench
