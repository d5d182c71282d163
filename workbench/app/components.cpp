#include "workbench/app/workbench.h"

#include "workbench/cadastre/server.h"
#include "workbench/servers/siblings.h"
#include "workbench/terrain/install.h"
#include "workbench/themes/boundary.h"
#include "workbench/themes/database_engine.h"
#include "workbench/themes/follow_line.h"

namespace vexa::workbench {

void installComponents(Workbench& workbench)
{
    Editor& editor = workbench.editor();
    defineOutsideFunctions(editor);
    workbench.offer("VL.Application.16", [&editor] { return makeVisualLisp(editor); });
    workbench.offer("KVT_AcadVarLib16.Application", [&editor] { return makeVariableServer(editor.open()); });
    workbench.offer("OpmX.Property.16", [&workbench] { return workbench.palette().makeComponent(); });
    workbench.offer("VexaTrelInt16.Application", [&workbench, &editor] {
        return makeCadastreServer(editor, workbench.system(), workbench.setup().home + "/cadastre");
    });
    defineBoundaryFunction(editor);
    workbench.offer(DBEngine::ProgID, makeDatabaseEngine);
    workbench.offer(FollowLineServer::ProgID, [&editor] { return makeFollowLineServer(editor.open()); });
    if (workbench.setup().terrain) {
        auto package = installTerrainPackage(editor, workbench.setup().home + "/projects");
        workbench.offer("Aecc.Application.4", [package] { return package; });
    }
}

} // namespace vexa::workbench
