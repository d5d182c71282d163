// The terrain package, an optional part of the host that keeps surfaces in projects and draws their contours.
#pragma once

#include "platform/entities.h"

namespace vexa {

/// The placeholder project of a drawing that has none.
constexpr std::string_view scratchProject = "_SCRATCH";

/// To a selection filter it is an "AECC_CONTOUR". A closed one ends with its first vertex.
class AeccContour : public AcadEntity {
public:
    virtual std::vector<Point3> Coordinates() const = 0;
    /// Refuses fewer than two vertices.
    virtual void SetCoordinates(const std::vector<Point3>& vertices) = 0;
};

struct AeccBreakLine {
    std::string Name;
    std::vector<Point3> Coordinates;
    /// Its heights were read off the surface, so a measured point that it runs through keeps its own.
    bool Draped = false;
};

/// Its points are in the package's coordinates. A change of its inputs takes effect with `Build`.
class AeccSurface : public AutomationObject {
public:
    virtual std::string Name() const = 0;
    /// Of several points at one position in plan, one counts.
    virtual std::size_t NumberOfPoints() const = 0;

    /// The one source of its points from now on.
    virtual void SetPointFile(std::string_view path) = 0;
    /// Its one boundary from now on. Refuses an outline that encloses nothing, and then keeps the old one.
    virtual void SetOuterBoundary(const std::vector<Point3>& outline, std::string_view name) = 0;
    virtual std::vector<AeccBreakLine> BreakLines() const = 0;
    /// Refuses fewer than two vertices.
    virtual void AddBreakLine(const AeccBreakLine& line) = 0;
    virtual void ClearBreakLines() = 0;
    virtual void Build() = 0;

    /// The point of the surface at that position in plan; nothing outside the surface.
    virtual std::optional<Point3> GetElevation(Point3 position) const = 0;
    /// The surface under a straight line, in order: at its ends and wherever it bends, begins or ends.
    virtual std::vector<Point3> SampleElevations(Point3 start, Point3 end) const = 0;
    /// Refused where the surface has no triangle.
    virtual void Draw3DFaces() const = 0;
};

class AeccProject : public AutomationObject {
public:
    virtual std::string Name() const = 0;
    /// Its own folder, which holds "cogo" and "DTM", and the folder of all projects; without a closing "\".
    virtual std::string Path() const = 0;
    virtual std::string ProjectsPath() const = 0;

    /// Nothing where there is none. The surface last asked for or added is the one that gets contours.
    virtual Ref<AeccSurface> Surface(std::string_view name) = 0;
    /// An empty surface. Refuses a name that is taken or that no folder can have.
    virtual Ref<AeccSurface> AddSurface(std::string_view name) = 0;
    /// References to it refuse their calls from then on.
    virtual void RemoveSurface(std::string_view name) = 0;
};

class AeccUtility : public AutomationObject {
public:
    /// From world coordinates to the package's.
    virtual Point3 ToSurfacePoint(Point3 point) const = 0;
};

class AeccApplication : public AutomationObject {
public:
    /// Both are those of the active drawing.
    virtual Ref<AeccProject> ActiveProject() = 0;
    virtual Ref<AeccUtility> Utility() = 0;
};

} // namespace vexa
