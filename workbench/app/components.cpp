#include "workbench/app/workbench.h"

#include "workbench/servers/siblings.h"

namespace vexa::workbench {

void installComponents(Workbench& workbench)
{
    Editor& editor = workbench.editor();
    defineOutsideFunctions(editor);
    workbench.offer("VL.Application.16", [&editor] { return makeVisualLisp(editor); });
    workbench.offer("KVT_AcadVarLib16.Application", [&editor] { return makeVariableServer(editor.open()); });
    workbench.offer("OpmX.Property.16", [&workbench] { return workbench.palette().makeComponent(); });
}

} // namespace vexa::workbench
