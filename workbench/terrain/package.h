// The terrain package as one open drawing has it.
#pragma once

#include "platform/terrain.h"
#include "workbench/automation/document.h"

namespace vexa::workbench {

class StoredSurface;
class Surface;

class TerrainPackage : public AeccApplication, public std::enable_shared_from_this<TerrainPackage> {
public:
    /// The folder is made with the first project.
    TerrainPackage(SharedDrawing open, std::string projectsFolder);

    Ref<AeccProject> ActiveProject() override;
    Ref<AeccUtility> Utility() override;

    /// Puts the drawing into the project of that name, made where there is none. Refuses a name that is not
    /// that of a folder.
    void assignProject(const std::string& name);
    /// The surface that gets contours; refused where there is none.
    const Surface& currentSurface();

private:
    class Project;

    std::string projectName() const;
    std::string surfaceFolder(std::string_view project, std::string_view surface) const;
    /// It is loaded once; nothing where the folder holds none.
    Ref<StoredSurface> surfaceIn(const std::string& folder);

    SharedDrawing m_open;
    std::string m_projectsFolder;
    std::map<std::string, Ref<StoredSurface>> m_surfaces; ///< by their folders
    std::string m_current;                                ///< a surface's name
};

} // namespace vexa::workbench
