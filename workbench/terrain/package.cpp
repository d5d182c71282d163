/*
 * Finds, adds and removes the surfaces of the project that a drawing names in one of its
 * variables. Surfaces are kept by folder in a map shared by all Project objects of the package, so
 * callers asking for the same folder get the same object. Surface() and AddSurface() remember a
 * name, which currentSurface() later looks up in the project the drawing names at that moment.
 */
#include "workbench/terrain/package.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "workbench/automation/proxy.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"
#include "workbench/terrain/stored_surface.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

constexpr std::string_view projectVariable = "TERRAIN_PROJECT";

/// The package works in world coordinates.
class WorldUtility : public AeccUtility {
public:
    Point3 ToSurfacePoint(Point3 point) const override { return point; }
};

} // namespace

// Holds the package alive and copies the project's name, so an object fetched before
// assignProject() goes on working in the former project.
class TerrainPackage::Project : public AeccProject {
public:
    Project(Ref<TerrainPackage> package, std::string name)
        : m_package(std::move(package)), m_name(std::move(name))
    {
    }

    std::string Name() const override { return m_name; }
    std::string Path() const override { return ProjectsPath() + '\\' + m_name; }
    std::string ProjectsPath() const override { return windowsPath(m_package->m_projectsFolder); }

    Ref<AeccSurface> Surface(std::string_view name) override
    {
        auto surface = m_package->surfaceIn(folderOf(name));
        // A name that is not found leaves the former choice in place.
        if (surface)
            m_package->m_current = name;
        return surface;
    }

    Ref<AeccSurface> AddSurface(std::string_view name) override
    {
        const std::string folder = folderOf(name);
        auto added = StoredSurface::create(m_package->m_open, folder);
        require(added != nullptr, "Das Gelände gibt es schon");
        m_package->m_current = name;
        return m_package->m_surfaces[folder] = added;
    }

    void RemoveSurface(std::string_view name) override
    {
        const std::string folder = folderOf(name);
        // The stored definition goes first; if that is refused, the loaded surface stays usable.
        // Retiring it afterwards makes references still held elsewhere refuse, instead of
        // answering for a surface that is gone.
        StoredSurface::erase(folder);
        if (const auto loaded = m_package->m_surfaces.extract(folder))
            loaded.mapped()->retire();
    }

private:
    std::string folderOf(std::string_view surface) const { return m_package->surfaceFolder(m_name, surface); }

    Ref<TerrainPackage> m_package;
    std::string m_name;
};

TerrainPackage::TerrainPackage(SharedDrawing open, std::string projectsFolder)
    : m_open(std::move(open)), m_projectsFolder(std::move(projectsFolder))
{
}

Ref<AeccProject> TerrainPackage::ActiveProject()
{
    // shared_from_this() needs the package to be owned by a shared pointer already.
    return std::make_shared<Project>(shared_from_this(), projectName());
}

Ref<AeccUtility> TerrainPackage::Utility()
{
    return std::make_shared<WorldUtility>();
}

void TerrainPackage::assignProject(const std::string& name)
{
    // The name becomes a folder. The scratch name is kept for drawings without a usable project,
    // so it cannot be assigned, in whatever case it is written.
    require(isPlainName(name) && !equalsIgnoreCase(name, scratchProject), "Ungültiger Projektname");
    const std::string folder = nativePath(m_projectsFolder + '/' + name);
    makeFolders(folder + "/cogo");
    makeFolders(folder + "/DTM");
    // Stored last, so an exception while making the folders leaves the drawing in its former
    // project.
    storeVariable(m_open->drawing(), projectVariable, name);
}

const Surface& TerrainPackage::currentSurface()
{
    const auto surface = m_current.empty() ? nullptr : surfaceIn(surfaceFolder(projectName(), m_current));
    require(surface != nullptr, "Kein Gelände gewählt");
    // The reference points into the stored surface and ends with its next build or its removal.
    return surface->built();
}

std::string TerrainPackage::projectName() const
{
    // A drawing from elsewhere may say anything.
    const std::string name = textOf(storedVariable(m_open->drawing(), projectVariable));
    return isPlainName(name) ? name : std::string(scratchProject);
}

std::string TerrainPackage::surfaceFolder(std::string_view project, std::string_view surface) const
{
    m_open->drawing();
    // Checked because it becomes the last part of the path; the project's name was already checked
    // by projectName().
    require(isPlainName(surface), "Ungültiger Geländename");
    return nativePath(fmt::format("{}/{}/DTM/{}", m_projectsFolder, project, surface));
}

Ref<StoredSurface> TerrainPackage::surfaceIn(const std::string& folder)
{
    if (const auto known = m_surfaces.find(folder); known != m_surfaces.end())
        return known->second;
    auto loaded = StoredSurface::load(m_open, folder);
    // A miss is not remembered, so a surface that appears in the folder later is found by the next
    // call.
    if (loaded)
        m_surfaces[folder] = loaded;
    return loaded;
}

} // namespace vexa::workbench
