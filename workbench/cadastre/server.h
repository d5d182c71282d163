// The road-sign cadastre's interface server.
#pragma once

#include "platform/system.h"

namespace vexa::workbench {

class Editor;

/// Each meta database is one file in that folder. The server refuses once the editor's drawing is closed.
Ref<AutomationObject> makeCadastreServer(Editor& editor, System& system, const std::string& folder);

} // namespace vexa::workbench
