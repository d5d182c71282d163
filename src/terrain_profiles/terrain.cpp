/*
 * Leads from the drawing to the terrain package, its project and a named surface. DGM_Init comes
 * first: it stores the application, the project and the utility object in the shared Terrain, and
 * the two surface functions call it themselves before they use the project. Where the drawing has
 * no real project, the user is asked to create one by command.
 */
#include "terrain_profiles/terrain.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace vexa {
namespace {

/// Fetches the drawing's project, and tells whether it is a real one.
bool fetchProject(Terrain& terrain)
{
    // Cleared first, so that a failing fetch leaves null and not the project of an earlier call.
    terrain.LdtProject.reset();
    attempt([&] { terrain.LdtProject = terrain.LdtApp->ActiveProject(); });
    // The scratch project counts as none, although LdtProject then still points to it.
    return terrain.LdtProject && terrain.LdtProject->Name() != scratchProject;
}

/// A database that the project has stays, and one without a template is not missed.
void DGM_CopyCogoDatabases(Context& cx, const AeccProject& project)
{
    const std::string templates = cx.form().text("TXT_Config_PathToLdtDefaults");
    for (const std::string_view name : {"points.mdb", "groups.mdb", "xdrefs.mdb"})
        KVT_FS_CopyFile(cx, fmt::format("{}\\{}", templates, name),
                        fmt::format("{}\\cogo\\{}", project.Path(), name), false);
}

bool DGM_CreateProject(Terrain& terrain)
{
    Context& cx = terrain.cx;
    if (showBox(cx, BoxKind::Notice,
                "Projekt muss erstellt werden, bevor Gelaendefunktionen durchgefuehrt werden",
                BoxButtons::OkCancel) != BoxAnswer::Ok)
        return false;

    // Both commands run in the host's command line, so their success shows only afterwards, when
    // the project is fetched again.
    const bool sent = attempt([&] {
        cx.doc().SendCommand("_AECCSELCREATEPROJ\r");
        cx.doc().SendCommand("_saveas\r");
    });
    // The order matters: the project is not fetched while the host is busy, and past this line
    // LdtProject is set and can be dereferenced.
    if (!sent || Acad_IsBusy(cx) || !fetchProject(terrain))
        return false;
    DGM_CopyCogoDatabases(cx, *terrain.LdtProject);
    return true;
}

} // namespace

bool DGM_Init(Terrain& terrain)
{
    Context& cx = terrain.cx;
    // A failed request sets LdtMissing, and later calls go straight to the notice without asking
    // the host again.
    if (!terrain.LdtMissing) {
        terrain.LdtApp = cx.GetInterfaceObject<AeccApplication>(Config_GetAeccApplicationProgID());
        terrain.LdtMissing = !terrain.LdtApp;
    }
    if (terrain.LdtMissing) {
        showBox(cx, BoxKind::Notice,
                "LDT nicht verfügbar\r\nVexa wurde mit Autodesk-Map und nicht mit Autodesk-Land-Desktop "
                "gestartet");
        return false;
    }

    // Creation is offered only if the fetch fails. A user who cancels there still gets this
    // notice.
    if (!fetchProject(terrain) && !DGM_CreateProject(terrain)) {
        showBox(cx, BoxKind::Notice,
                "Zeichnung ist keinem LDT-Projekt zugeordnet, es kann nicht fortgesetzt werden");
        return false;
    }
    // Reached only with a project, so callers may rely on LdtProject and LdtUtility only after a
    // true result.
    terrain.LdtUtility = terrain.LdtApp->Utility();
    return true;
}

bool DGM_SurfaceExists(Terrain& terrain, std::string_view name)
{
    if (!DGM_Init(terrain))
        return false;

    Ref<AeccSurface> surface;
    attempt([&] {
        surface = terrain.LdtProject->Surface(trim(name).empty() ? Config_GetPointGroupName() : name);
    });
    if (!surface)
        showBox(terrain.cx, BoxKind::Error, "DGM: Keine Oberflaeche 'VexaPoints' definiert");
    return surface != nullptr;
}

Ref<AeccSurface> DGM_GetSurface(Terrain& terrain, std::string_view name, ExistingSurface existing)
{
    if (!DGM_Init(terrain))
        return nullptr;

    AeccProject& project = *terrain.LdtProject;
    // The result is ignored, since there may be no surface of that name to remove.
    if (existing == ExistingSurface::Replace)
        attempt([&] { project.RemoveSurface(name); });

    Ref<AeccSurface> surface;
    attempt([&] { surface = project.Surface(name); });
    // An existing surface is looked up first and one is added only if that yields nothing. Null
    // comes back when both fail.
    if (!surface && !attempt([&] { surface = project.AddSurface(name); }))
        showBox(terrain.cx, BoxKind::Error, fmt::format("DGM: {} konnte nicht erstellt werden", name));
    return surface;
}

} // namespace vexa
