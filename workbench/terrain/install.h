// Gives an open drawing the terrain package.
#pragma once

#include "platform/terrain.h"

namespace vexa::workbench {

class Editor;

/// Defines the package's commands and LISP functions, and returns its component.
Ref<AeccApplication> installTerrainPackage(Editor& editor, const std::string& projectsFolder);

} // namespace vexa::workbench
