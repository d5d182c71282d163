#include "workbench/themes/faces.h"

#include "platform/host_error.h"
#include "workbench/themes/noding.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <memory>
#include <set>

namespace vexa::workbench {
namespace {

constexpr double chordDeviation = 0.001;

/// GEOS knows no arcs. They go in as chords, and are known again by the points between their ends.
class FaceFinder {
public:
    explicit FaceFinder(const std::vector<Segment>& network)
    {
        std::vector<GEOSGeometry*> lines;
        lines.reserve(network.size());
        for (const Segment& piece : network)
            lines.push_back(lineThrough(chordsOf(piece)));
        const Geometry all = owned(GEOSGeom_createCollection_r(geos(), GEOS_MULTILINESTRING, lines.data(),
                                                               static_cast<unsigned>(lines.size())));
        // Chords may cross where their arcs only come close.
        const Geometry sound = owned(GEOSUnaryUnion_r(geos(), all.get()));
        const GEOSGeometry* input = sound.get();
        m_faces = owned(GEOSPolygonize_r(geos(), &input, 1));
    }

    std::vector<Curve> around(Point3 point) const
    {
        const Geometry inside = owned(GEOSGeom_createPointFromXY_r(geos(), point.x, point.y));
        for (int i = 0; i < GEOSGetNumGeometries_r(geos(), m_faces.get()); ++i)
            if (const auto* face = GEOSGetGeometryN_r(geos(), m_faces.get(), i);
                GEOSContains_r(geos(), face, inside.get()) == 1)
                return boundariesOf(face);
        return {};
    }

private:
    using Geometry = std::shared_ptr<GEOSGeometry>;

    GEOSContextHandle_t geos() const { return m_context.get(); }

    Geometry owned(GEOSGeometry* geometry) const
    {
        if (!geometry)
            throw HostError("Die Umgrenzung kann nicht berechnet werden");
        return {geometry, [context = geos()](GEOSGeometry* gone) { GEOSGeom_destroy_r(context, gone); }};
    }

    std::vector<Point3> chordsOf(const Segment& piece)
    {
        if (!piece.isArc())
            return {piece.start, piece.end};
        std::vector<Point3> points{piece.start};
        piece.flatten(chordDeviation, points);
        points.back() = piece.end;
        if (points.size() == 2)
            points.insert(points.begin() + 1, piece.at(0.5));
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            m_arcPoints.emplace(points[i].x, points[i].y);
        return points;
    }

    GEOSGeometry* lineThrough(const std::vector<Point3>& points) const
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos(), static_cast<unsigned>(points.size()), 2);
        for (unsigned i = 0; i < points.size(); ++i)
            GEOSCoordSeq_setXY_r(geos(), sequence, i, points[i].x, points[i].y);
        return GEOSGeom_createLineString_r(geos(), sequence);
    }

    std::vector<Curve> boundariesOf(const GEOSGeometry* face) const
    {
        std::vector<Curve> boundaries{curveAlong(cornersOf(GEOSGetExteriorRing_r(geos(), face)))};
        for (int i = 0; i < GEOSGetNumInteriorRings_r(geos(), face); ++i)
            boundaries.push_back(curveAlong(cornersOf(GEOSGetInteriorRingN_r(geos(), face, i))));
        return boundaries;
    }

    /// A ring starts and ends at a node of the network.
    std::vector<Point3> cornersOf(const GEOSGeometry* ring) const
    {
        const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(geos(), ring);
        std::vector<Point3> corners(GEOSGeomGetNumPoints_r(geos(), ring));
        for (unsigned i = 0; i < corners.size(); ++i)
            GEOSCoordSeq_getXY_r(geos(), sequence, i, &corners[i].x, &corners[i].y);
        return corners;
    }

    Curve curveAlong(const std::vector<Point3>& corners) const
    {
        std::vector<Segment> segments;
        for (std::size_t from = 0, to = 1; to < corners.size(); from = to++) {
            while (to + 1 < corners.size() && m_arcPoints.contains({corners[to].x, corners[to].y}))
                ++to;
            segments.push_back(
                {corners[from], corners[to],
                 to > from + 1 ? bulgeOf(corners[from], corners[(from + to) / 2], corners[to]) : 0});
        }
        return {std::move(segments), true};
    }

    /// At any point of an arc, the way from its start to its end turns by half the arc's angle.
    static double bulgeOf(Point3 start, Point3 through, Point3 end)
    {
        return std::tan(
            std::atan2(cross(through - start, end - through).z, dot(through - start, end - through)) / 2);
    }

    std::unique_ptr<GEOSContextHandle_HS, void (*)(GEOSContextHandle_t)> m_context{GEOS_init_r(),
                                                                                   GEOS_finish_r};
    std::set<std::pair<double, double>> m_arcPoints;
    Geometry m_faces;
};

} // namespace

std::vector<Curve> faceAround(Point3 point, std::vector<Segment> segments)
{
    return FaceFinder(noded(std::move(segments))).around(point);
}

} // namespace vexa::workbench
