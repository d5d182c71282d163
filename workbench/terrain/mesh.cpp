#include "workbench/terrain/mesh.h"

#include "workbench/geometry/segment.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>

#include <set>

namespace vexa::workbench {
namespace {

/// Heights that differ by less are the same to a surveyor.
constexpr double heightTolerance = 0.001;

/// Who gave a vertex its height, in rising order of authority.
enum class Source : std::uint8_t { None, DrapedLine, Point, BreakLine };

struct VertexInfo {
    double height = 0;
    MeshIndex index = noIndex; ///< first of the point it came from, then in the mesh
    Source source = Source::None;
};

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Structure = CGAL::Triangulation_data_structure_2<
    CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>,
    CGAL::Constrained_triangulation_face_base_2<
        Kernel, CGAL::Triangulation_face_base_with_info_2<MeshIndex, Kernel>>>;
using Delaunay = CGAL::Constrained_triangulation_plus_2<
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::Exact_predicates_tag>>;
using VertexHandle = Delaunay::Vertex_handle;

Point3 pointOf(VertexHandle vertex)
{
    return {vertex->point().x(), vertex->point().y(), vertex->info().height};
}

class Builder {
public:
    void addPoints(const std::vector<Point3>& points)
    {
        using Numbered = std::pair<Kernel::Point_2, MeshIndex>;
        std::vector<Numbered> sorted;
        sorted.reserve(points.size());
        for (const Point3& point : points)
            sorted.emplace_back(Kernel::Point_2(point.x, point.y), sorted.size());
        CGAL::spatial_sort(
            sorted.begin(), sorted.end(),
            CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Numbered>>());

        for (const auto& [position, number] : sorted)
            if (VertexInfo& info = insert(position)->info(); number < info.index)
                info = {points[number].z, number, Source::Point};
        m_result.distinctPoints = m_delaunay.number_of_vertices();
    }

    void addBreakLines(const std::vector<AeccBreakLine>& lines)
    {
        std::vector<Stretch> stretches;
        for (const AeccBreakLine& line : lines) {
            for (std::size_t i = 1; i < line.Coordinates.size(); ++i) {
                const Segment segment{line.Coordinates[i - 1], line.Coordinates[i]};
                const VertexHandle start = insert({segment.start.x, segment.start.y});
                const VertexHandle end = insert({segment.end.x, segment.end.y});
                if (start != end)
                    stretches.push_back({m_delaunay.insert_constraint(start, end), segment,
                                         line.Draped ? Source::DrapedLine : Source::BreakLine});
                else
                    offerHeight(start, segment.start.z, Source::DrapedLine);
            }
        }
        // Only now are all the vertices there at which the lines cross.
        for (const Stretch& stretch : stretches)
            for (const VertexHandle vertex : m_delaunay.vertices_in_constraint(stretch.constraint))
                offerHeight(vertex,
                            stretch.segment.at(stretch.segment.nearestFraction(pointOf(vertex), true)).z,
                            stretch.source);
    }

    Triangulation finish()
    {
        Mesh& mesh = m_result.mesh;
        mesh.points.reserve(m_delaunay.number_of_vertices());
        for (const VertexHandle vertex : m_delaunay.finite_vertex_handles()) {
            vertex->info().index = static_cast<MeshIndex>(mesh.points.size());
            mesh.points.push_back(pointOf(vertex));
        }
        if (m_delaunay.dimension() == 2)
            collectTriangles();
        return std::move(m_result);
    }

private:
    struct Stretch {
        Delaunay::Constraint_id constraint;
        Segment segment;
        Source source;
    };

    VertexHandle insert(const Kernel::Point_2& position)
    {
        return m_last = m_delaunay.insert(position, m_last == VertexHandle() ? Delaunay::Face_handle()
                                                                             : m_last->face());
    }

    void offerHeight(VertexHandle vertex, double height, Source source)
    {
        VertexInfo& info = vertex->info();
        const Source rival = info.source;
        const double dropped = source > rival ? std::exchange(info.height, height) : height;
        info.source = std::max(source, rival);

        const bool expected =
            rival == Source::None || (rival == Source::Point && source == Source::DrapedLine);
        if (!expected && std::abs(dropped - info.height) > heightTolerance &&
            m_reported.insert(vertex).second)
            m_result.conflicts.push_back({pointOf(vertex), dropped, rival != Source::Point});
    }

    void collectTriangles()
    {
        MeshIndex count = 0;
        for (const auto face : m_delaunay.all_face_handles())
            face->info() = m_delaunay.is_infinite(face) ? noIndex : count++;

        m_result.mesh.triangles.reserve(count);
        for (const Delaunay::Face_handle face : m_delaunay.finite_face_handles()) {
            Triangle& triangle = m_result.mesh.triangles.emplace_back();
            for (int i = 0; i < 3; ++i) {
                triangle.corners[i] = face->vertex(i)->info().index;
                triangle.neighbours[i] = face->neighbor(Delaunay::cw(i))->info();
            }
        }
    }

    Delaunay m_delaunay;
    VertexHandle m_last;
    std::set<VertexHandle> m_reported;
    Triangulation m_result;
};

} // namespace

Triangulation triangulate(const std::vector<Point3>& points, const std::vector<AeccBreakLine>& breakLines)
try {
    Builder builder;
    builder.addPoints(points);
    builder.addBreakLines(breakLines);
    return builder.finish();
} catch (const CGAL::Failure_exception&) {
    throw HostError("Die Punkte und Bruchkanten lassen sich nicht vermaschen");
}

} // namespace vexa::workbench
