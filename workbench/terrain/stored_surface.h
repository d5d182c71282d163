// A surface in its folder of a project. What is stored is what it was last built from.
#pragma once

#include "workbench/automation/document.h"
#include "workbench/terrain/surface.h"
#include "workbench/terrain/surface_files.h"

namespace vexa::workbench {

class StoredSurface : public AeccSurface {
public:
    /// Both give nothing where the folder holds no surface, or already holds one.
    static Ref<StoredSurface> load(const SharedDrawing& open, const std::string& folder);
    static Ref<StoredSurface> create(const SharedDrawing& open, const std::string& folder);
    /// Its point files stay.
    static void erase(const std::string& folder);

    StoredSurface(SharedDrawing open, std::string folder, SurfaceDefinition definition);

    const Surface& built() const;
    /// Makes it refuse all further calls.
    void retire() { m_built.reset(); }

    std::string Name() const override;
    std::size_t NumberOfPoints() const override;
    void SetPointFile(std::string_view path) override;
    void SetOuterBoundary(const std::vector<Point3>& outline, std::string_view name) override;
    std::vector<AeccBreakLine> BreakLines() const override;
    void AddBreakLine(const AeccBreakLine& line) override;
    void ClearBreakLines() override;
    void Build() override;
    std::optional<Point3> GetElevation(Point3 position) const override;
    std::vector<Point3> SampleElevations(Point3 start, Point3 end) const override;
    void Draw3DFaces() const override;

private:
    void requireLiving() const;
    Triangulation triangulateInputs() const;
    void adopt(Triangulation triangulation);
    void report(const Triangulation& triangulation) const;

    SharedDrawing m_open;
    std::string m_folder;
    SurfaceDefinition m_definition;
    std::optional<Surface> m_built;
    std::size_t m_points = 0;
};

} // namespace vexa::workbench
