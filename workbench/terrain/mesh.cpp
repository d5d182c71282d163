/*
 * Turns surveyed points and break lines into a triangle mesh, using CGAL's constrained Delaunay
 * triangulation. CGAL works in plan only, so heights travel in each vertex's info, together with
 * the rank of whoever gave them. The points go in first, then the break lines as constraints
 * between existing vertices, and last the result is copied into indexed points and triangles.
 * Where two sources disagree on a height, the higher rank wins and the dropped height is recorded
 * as a conflict.
 */
#include "workbench/terrain/mesh.h"

#include "workbench/drawing/spatial_index.h"
#include "workbench/geometry/segment.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>

#include <map>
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
using Delaunay = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Structure, CGAL::Exact_predicates_tag>;
using VertexHandle = Delaunay::Vertex_handle;

Point3 pointOf(VertexHandle vertex)
{
    return {vertex->point().x(), vertex->point().y(), vertex->info().height};
}

/// One straight piece of a break line.
struct Stretch {
    Segment segment;
    Source source;
    // Stays valid while further vertices go in, because vertexAt removes no vertex but the one it
    // has just added.
    VertexHandle start;
    std::vector<VertexHandle> chain; ///< the vertices on it, in their order

    Point3 nearest(Point3 point) const { return segment.at(segment.nearestFraction(point, true)); }
    double gapTo(Point3 point) const { return planDistance(nearest(point), point); }
};

// True only if the ends lie on opposite sides of the line, each by more than the tolerance:
// distances of -2 and 3 count, 0 and 3 do not. Lines that merely touch or overlap need no
// crossing, since chainOf picks up the vertices they share.
bool straddles(const Segment& segment, const Segment& line)
{
    const double from = distanceAside(segment.start, line.start, line.end);
    const double to = distanceAside(segment.end, line.start, line.end);
    return std::min(from, to) < -planTolerance && std::max(from, to) > planTolerance;
}

std::vector<Point3> crossingsAmong(const std::vector<Stretch>& stretches)
{
    std::vector<SpatialIndex::Entry> boxes;
    boxes.reserve(stretches.size());
    for (const Stretch& stretch : stretches)
        boxes.emplace_back(boxes.size(), stretch.segment.extent());
    const SpatialIndex index(boxes);

    std::vector<Point3> crossings;
    for (const auto& [i, box] : boxes) {
        for (const auto& [k, otherBox] : index.meeting(box)) {
            const Segment& first = stretches[i].segment;
            const Segment& second = stretches[k].segment;
            // Every box also meets itself, and each pair turns up twice; i < k leaves each pair
            // once.
            if (i < k && straddles(first, second) && straddles(second, first))
                std::ranges::copy(carrierCrossings(first, second), std::back_inserter(crossings));
        }
    }
    return crossings;
}

/// Whether the face may come within the tolerance of the segment.
bool touches(Delaunay::Face_handle face, const Segment& segment)
{
    // The corners are turned into a frame with the segment as its first axis, and their bounding
    // box is compared with the segment's. That can say yes to a face that misses: for a segment
    // from 0 to 10, corners (9,5), (15,-1) and (15,5) pass. It only costs chainOf an extra face,
    // as that measures each corner itself.
    const Point3 along = segment.tangentAt(0);
    Extent reach;
    for (int i = 0; i < 3; ++i) {
        const Point3 corner = flat(pointOf(face->vertex(i)) - segment.start);
        reach.add(Point3{dot(along, corner), cross(along, corner).z});
    }
    return reach.meets(Extent::of({}, {planDistance(segment.start, segment.end)}).grown(planTolerance));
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
        // Sorting brings near points together, so each insertion starts its search close to its
        // goal. The number stays with the position because the sort loses the input order.
        CGAL::spatial_sort(
            sorted.begin(), sorted.end(),
            CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Numbered>>());

        // Points at the same position share one vertex, and the lowest number gives the height
        // whatever the sorted order: of points 3 and 7, point 3 wins. A new vertex has noIndex,
        // which is above every number.
        for (const auto& [position, number] : sorted)
            if (VertexInfo& info = insert(position)->info(); number < info.index)
                info = {points[number].z, number, Source::Point};
        // Counted before the break lines add vertices of their own.
        m_result.distinctPoints = m_delaunay.number_of_vertices();
    }

    /// Lines that overlap, or miss a point by a rounding, would cross at places that cannot be computed. So
    /// each is first led through all the vertices that it touches, and then they only meet at vertices.
    void addBreakLines(const std::vector<AeccBreakLine>& lines)
    {
        std::vector<Stretch> stretches;
        for (const AeccBreakLine& line : lines) {
            for (std::size_t i = 1; i < line.Coordinates.size(); ++i) {
                const Segment segment{line.Coordinates[i - 1], line.Coordinates[i]};
                if (planDistance(segment.start, segment.end) <= planTolerance)
                    continue;
                // The end only has to exist as a vertex; chainOf finds it again by its distance.
                vertexAt(segment.end);
                stretches.push_back(
                    {segment, line.Draped ? Source::DrapedLine : Source::BreakLine, vertexAt(segment.start)});
            }
        }
        // With all vertices on one line there are no faces for chainOf to walk through.
        if (stretches.empty() || m_delaunay.dimension() < 2)
            return;
        // Crossings must be vertices before the chains are collected, so that both lines pass
        // through them.
        for (const Point3 crossing : crossingsAmong(stretches))
            vertexAt(crossing);

        // All chains are found before the first constraint goes in, since inserting constraints
        // can add vertices.
        for (Stretch& stretch : stretches)
            stretch.chain = chainOf(stretch);
        for (const Stretch& stretch : stretches)
            constrain(stretch);
        settleStrayCrossings(stretches);
    }

    Triangulation finish()
    {
        Mesh& mesh = m_result.mesh;
        mesh.points.reserve(m_delaunay.number_of_vertices());
        for (const VertexHandle vertex : m_delaunay.finite_vertex_handles()) {
            // From here the index means the place in the mesh, no longer the input point;
            // collectTriangles reads it for the corners.
            vertex->info().index = static_cast<MeshIndex>(mesh.points.size());
            mesh.points.push_back(pointOf(vertex));
        }
        if (m_delaunay.dimension() == 2)
            collectTriangles();
        return std::move(m_result);
    }

private:
    VertexHandle insert(const Kernel::Point_2& position)
    {
        // The face at the last vertex is where the search starts; the very first insertion has
        // none.
        return m_last = m_delaunay.insert(position, m_last == VertexHandle() ? Delaunay::Face_handle()
                                                                             : m_last->face());
    }

    /// The vertex within the tolerance, or else a new one.
    VertexHandle vertexAt(Point3 point)
    {
        const std::size_t before = m_delaunay.number_of_vertices();
        const VertexHandle added = insert({point.x, point.y});
        // An unchanged count means that a vertex was already at exactly this position.
        if (m_delaunay.number_of_vertices() == before)
            return added;
        // In a Delaunay triangulation the nearest vertex is always a direct neighbour, so those
        // are enough to look at. This holds because no constraint has been inserted yet.
        if (const auto neighbour = nearestTo(added);
            neighbour && planDistance(pointOf(*neighbour), point) <= planTolerance) {
            // Removal requires a vertex without constraints, which is another reason to call this
            // before constrain. The handle is dead afterwards, so m_last has to move on to the
            // neighbour.
            m_delaunay.remove(added);
            m_last = *neighbour;
        }
        return m_last;
    }

    std::optional<VertexHandle> nearestTo(VertexHandle vertex) const
    {
        if (m_delaunay.dimension() < 1)
            return {};
        const auto gap = [&](VertexHandle other) { return planDistance(pointOf(other), pointOf(vertex)); };
        std::optional<VertexHandle> nearest;
        const auto first = m_delaunay.incident_vertices(vertex);
        auto other = first;
        do {
            if (!m_delaunay.is_infinite(other) && (!nearest || gap(other) < gap(*nearest)))
                nearest = other;
        } while (++other != first);
        return nearest;
    }

    // Spreads from a face at the start to each neighbour that touches the segment, and collects
    // the corners within the tolerance.
    std::vector<VertexHandle> chainOf(const Stretch& stretch) const
    {
        const Segment& segment = stretch.segment;
        auto first = m_delaunay.incident_faces(stretch.start);
        while (m_delaunay.is_infinite(first))
            ++first;

        // Sorted by the fraction along the segment, so the chain is in order however the faces
        // were visited. Of two vertices with an equal fraction, the first found stays.
        std::map<double, VertexHandle> found;
        std::set<Delaunay::Face_handle> seen = {first};
        for (std::vector<Delaunay::Face_handle> open = {first}; !open.empty();) {
            const Delaunay::Face_handle face = open.back();
            open.pop_back();
            for (int i = 0; i < 3; ++i) {
                const Point3 corner = pointOf(face->vertex(i));
                if (stretch.gapTo(corner) <= planTolerance)
                    found.emplace(segment.fractionOf(corner), face->vertex(i));
                const auto next = face->neighbor(i);
                if (!m_delaunay.is_infinite(next) && touches(next, segment) && seen.insert(next).second)
                    open.push_back(next);
            }
        }

        std::vector<VertexHandle> chain;
        chain.reserve(found.size());
        for (const auto& [fraction, vertex] : found)
            chain.push_back(vertex);
        return chain;
    }

    // Gives each vertex of the chain the line's height at that place and ties it to the one
    // before: three vertices make two constraints.
    void constrain(const Stretch& stretch)
    {
        for (std::size_t i = 0; i < stretch.chain.size(); ++i) {
            const VertexHandle vertex = stretch.chain[i];
            offerHeight(vertex, stretch.nearest(pointOf(vertex)).z, stretch.source);
            if (i > 0)
                m_delaunay.insert_constraint(stretch.chain[i - 1], vertex);
        }
    }

    /// Lines that run within micrometres of each other may yet have crossed.
    void settleStrayCrossings(const std::vector<Stretch>& stretches)
    {
        for (const VertexHandle vertex : m_delaunay.finite_vertex_handles()) {
            // A vertex still without a source was given no height by a chain, as when inserting a
            // constraint made it at a crossing. It would keep height 0, so it takes that of the
            // nearest stretch. There is at least one stretch, as addBreakLines returns early
            // otherwise.
            if (vertex->info().source != Source::None)
                continue;
            const Point3 point = pointOf(vertex);
            const auto nearest = std::ranges::min_element(
                stretches, {}, [&](const Stretch& stretch) { return stretch.gapTo(point); });
            vertex->info().height = nearest->nearest(point).z;
        }
    }

    // Only a higher rank replaces a height; at equal rank the first stays. If a point gave 100.0
    // and a break line offers 100.5, the vertex gets 100.5 and 100.0 is reported as dropped. A
    // draped line offering 100.5 there changes nothing and is not reported, as it is expected to
    // yield to points.
    void offerHeight(VertexHandle vertex, double height, Source source)
    {
        VertexInfo& info = vertex->info();
        const Source rival = info.source;
        const double dropped = source > rival ? std::exchange(info.height, height) : height;
        info.source = std::max(source, rival);

        const bool expected =
            rival == Source::None || (rival == Source::Point && source == Source::DrapedLine);
        // The set comes last in the condition, so a difference too small to matter does not use up
        // the vertex's single report.
        if (!expected && std::abs(dropped - info.height) > heightTolerance &&
            m_reported.insert(vertex).second)
            m_result.conflicts.push_back({pointOf(vertex), dropped, rival != Source::Point});
    }

    void collectTriangles()
    {
        // All faces are numbered before any is copied, because a triangle may name a neighbour
        // that comes later. Infinite faces get noIndex, which marks the border. Both loops must
        // run in the same order, so that a face's number is its place in the list.
        MeshIndex count = 0;
        for (const auto face : m_delaunay.all_face_handles())
            face->info() = m_delaunay.is_infinite(face) ? noIndex : count++;

        m_result.mesh.triangles.reserve(count);
        for (const Delaunay::Face_handle face : m_delaunay.finite_face_handles()) {
            Triangle& triangle = m_result.mesh.triangles.emplace_back();
            for (int i = 0; i < 3; ++i) {
                triangle.corners[i] = face->vertex(i)->info().index;
                // CGAL numbers a neighbour by the corner opposite to it, the mesh by the edge from
                // corner i to the next. For edge 0, between corners 0 and 1, the opposite corner
                // is cw(0) = 2.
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

// The order of the calls matters: break lines are led through vertices that the points have
// already set. A failure inside CGAL becomes a HostError, and other exceptions pass through.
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
