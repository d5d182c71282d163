/*
 * Ties a surface's definition file to the triangles built from it. The setters change the
 * definition in memory alone; reads go on answering from the former triangles until Build()
 * triangulates, writes the file, reports and adopts the result. The constructor triangulates at
 * once, so a loaded surface can be read straight away. After retire() the public methods refuse,
 * since they all pass requireLiving().
 */
#include "workbench/terrain/stored_surface.h"

#include "platform/numbers.h"
#include "workbench/automation/proxy.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"
#include "workbench/terrain/terrain_entities.h"

#include <fmt/core.h>

#include <filesystem>

namespace vexa::workbench {
namespace {

std::string definitionFile(const std::string& folder)
{
    return folder + "/surface.def";
}

bool holdsSurface(const std::string& folder)
{
    std::error_code error;
    // With an error code, a folder that cannot be examined counts as holding no surface instead of
    // throwing.
    return std::filesystem::exists(definitionFile(folder), error);
}

void requireVertices(const std::vector<Point3>& vertices, std::size_t least)
{
    require(vertices.size() >= least, "Zu wenige Punkte");
    // The same range is demanded when a definition is read, so a vertex accepted here can be
    // loaded again.
    require(std::ranges::all_of(vertices, isTerrainPoint), "Ungültige Koordinaten");
}

std::string conflictText(const HeightConflict& conflict)
{
    // The message joins x and y by a comma, so the decimals need a point to be told apart.
    const auto text = [](double value) { return fixedText(value, 3, DecimalMark::Point); };
    return fmt::format("{} bei {},{}: {} gilt, {} nicht",
                       conflict.betweenBreakLines ? "Bruchkanten kreuzen sich in verschiedener Höhe"
                                                  : "Bruchkante und Punkt haben verschiedene Höhe",
                       text(conflict.kept.x), text(conflict.kept.y), text(conflict.kept.z),
                       text(conflict.dropped));
}

} // namespace

Ref<StoredSurface> StoredSurface::load(const SharedDrawing& open, const std::string& folder)
{
    if (!holdsSurface(folder))
        return nullptr;
    // The constructor reads the point file too, so an error in that file is reported here as well
    // as one in the definition.
    try {
        return std::make_shared<StoredSurface>(open, folder, readDefinition(definitionFile(folder)));
    } catch (const HostError& error) {
        // Only here is it known which file is damaged.
        open->host->utility().Prompt(fmt::format("\r{}\r\n", error.what()));
        throw;
    }
}

Ref<StoredSurface> StoredSurface::create(const SharedDrawing& open, const std::string& folder)
{
    if (holdsSurface(folder))
        return nullptr;
    makeFolders(folder);
    // An empty definition is written right away, so the folder counts as taken before the first
    // build.
    writeDefinition(definitionFile(folder), {});
    return std::make_shared<StoredSurface>(open, folder, SurfaceDefinition());
}

void StoredSurface::erase(const std::string& folder)
{
    std::error_code error;
    // remove() gives false for a missing file as well as for a failure, so both are refused.
    require(std::filesystem::remove(definitionFile(folder), error), "Das Gelände kann nicht gelöscht werden");
}

StoredSurface::StoredSurface(SharedDrawing open, std::string folder, SurfaceDefinition definition)
    : m_open(std::move(open)), m_folder(std::move(folder)), m_definition(std::move(definition))
{
    // Reads m_folder and m_definition, which are set by now. Conflicts are not reported here, but
    // by Build().
    adopt(triangulateInputs());
}

void StoredSurface::requireLiving() const
{
    m_open->drawing();
    // The constructor fills m_built and retire() empties it. A surface without any triangles still
    // counts as living.
    require(m_built.has_value(), "Das Gelände wurde gelöscht");
}

const Surface& StoredSurface::built() const
{
    requireLiving();
    return *m_built;
}

std::string StoredSurface::Name() const
{
    requireLiving();
    // Without a slash, npos + 1 wraps to 0 and the whole folder is the name.
    return m_folder.substr(m_folder.rfind('/') + 1);
}

std::size_t StoredSurface::NumberOfPoints() const
{
    requireLiving();
    return m_points;
}

void StoredSurface::SetPointFile(std::string_view path)
{
    requireLiving();
    // A project that is moved takes its own files along.
    const std::filesystem::path file = std::filesystem::absolute(nativePath(path));
    std::error_code error;
    // A file directly in the surface's folder is stored by its bare name. equivalent() compares
    // the directories themselves, not their spelling, and gives false on an error, which keeps the
    // full path.
    m_definition.pointFile =
        std::filesystem::equivalent(file.parent_path(), m_folder, error) ? file.filename() : file;
}

void StoredSurface::SetOuterBoundary(const std::vector<Point3>& outline, std::string_view name)
{
    requireLiving();
    requireVertices(outline, 3);
    // The sign is dropped, so corners may run either way round. Corners on one line give 0 and are
    // refused, as is a figure of eight whose halves cancel out.
    require(std::abs(Curve::through(outline, true).signedArea()) > planTolerance,
            "Die Grenzkante umschließt keine Fläche");
    m_definition.boundary = outline;
    m_definition.boundaryName = name;
}

std::vector<AeccBreakLine> StoredSurface::BreakLines() const
{
    requireLiving();
    return m_definition.breakLines;
}

void StoredSurface::AddBreakLine(const AeccBreakLine& line)
{
    requireLiving();
    requireVertices(line.Coordinates, 2);
    m_definition.breakLines.push_back(line);
}

void StoredSurface::ClearBreakLines()
{
    requireLiving();
    m_definition.breakLines.clear();
}

void StoredSurface::Build()
{
    requireLiving();
    // Comes first because it may throw on a bad point file; the stored definition and the
    // triangles in use then stay as they were.
    Triangulation triangulation = triangulateInputs();
    writeDefinition(definitionFile(m_folder), m_definition);
    // Must precede adopt(), which takes the mesh out of the triangulation.
    report(triangulation);
    adopt(std::move(triangulation));
}

std::optional<Point3> StoredSurface::GetElevation(Point3 position) const
{
    return built().pointAt(position);
}

std::vector<Point3> StoredSurface::SampleElevations(Point3 start, Point3 end) const
{
    // One check covers both ends: a coordinate that is not finite makes the difference not finite.
    requireFinite(end - start);
    return built().section(start, end);
}

void StoredSurface::Draw3DFaces() const
{
    const auto faces = built().faces();
    require(!faces.empty(), "Das Gelände hat keine Dreiecke");
    drawFaces(m_open->drawing(), faces);
}

Triangulation StoredSurface::triangulateInputs() const
{
    const std::string& file = m_definition.pointFile;
    // Joining an absolute path replaces the folder, so bare names and full paths both work.
    // Without a file the surface comes from break lines alone.
    return triangulate(file.empty() ? std::vector<Point3>()
                                    : readPointFile(std::filesystem::path(m_folder) / file),
                       m_definition.breakLines);
}

void StoredSurface::adopt(Triangulation triangulation)
{
    m_points = triangulation.distinctPoints;
    // The new Surface begins without a search tree, so nothing found in the former mesh lingers.
    m_built.emplace(std::move(triangulation.mesh), m_definition.boundary);
}

void StoredSurface::report(const Triangulation& triangulation) const
{
    const auto say = [&](std::string_view text) {
        m_open->host->utility().Prompt(fmt::format("\r\n{}\r\n", text));
    };
    for (const HeightConflict& conflict : triangulation.conflicts)
        say(conflictText(conflict));
    // Such a build still stands; points all on one line are enough to cause it.
    if (triangulation.mesh.triangles.empty())
        say("Die Punkte spannen keine Fläche auf");
}

} // namespace vexa::workbench
