/*
 * Finds the face of a line network that contains a point, and gives its boundaries as curves. The
 * segments are first noded, then turned into chords, merged and polygonized by GEOS. Each inner
 * point of an arc's chords is remembered on the way in, so that the rings that come back can be
 * turned into arcs again. For areas, the faces within the outer boundary are picked by the closed
 * lines around them and joined. All geometries belong to one GEOS context, which must outlive
 * them.
 */
#include "workbench/themes/faces.h"

#include "platform/host_error.h"
#include "workbench/themes/noding.h"

#define GEOS_USE_ONLY_R_API
#include <geos_c.h>

#include <algorithm>
#include <memory>
#include <set>

namespace vexa::workbench {
namespace {

// In drawing units. A smaller value follows arcs more closely, but gives GEOS more chords to work
// through.
constexpr double chordDeviation = 0.001;

/// GEOS knows no arcs. They go in as chords, and are known again by the points between their ends.
class FaceFinder {
public:
    // The segments may meet only at their ends, as polygonizing takes crossings without a node for
    // no crossings at all. This pass also fills m_arcPoints, on which every later curve depends.
    explicit FaceFinder(const std::vector<Segment>& network)
    {
        std::vector<GEOSGeometry*> lines;
        lines.reserve(network.size());
        for (const Segment& piece : network)
            lines.push_back(lineThrough(chordsOf(piece)));
        // The collection takes over the lines, so they are not freed one by one.
        const Geometry all = owned(GEOSGeom_createCollection_r(geos(), GEOS_MULTILINESTRING, lines.data(),
                                                               static_cast<unsigned>(lines.size())));
        // Chords may cross where their arcs only come close.
        const Geometry sound = owned(GEOSUnaryUnion_r(geos(), all.get()));
        const GEOSGeometry* input = sound.get();
        m_faces = owned(GEOSPolygonize_r(geos(), &input, 1));
    }

    std::vector<Curve> around(Point3 point) const
    {
        const GEOSGeometry* face = faceAt(point);
        return face ? boundariesOf(face) : std::vector<Curve>();
    }

    std::vector<Curve> areasAround(Point3 point, const std::vector<Curve>& rings,
                                   const std::vector<Curve>& added)
    {
        const GEOSGeometry* face = faceAt(point);
        if (!face)
            return {};
        const std::vector<Point3> outerCorners = cornersOf(GEOSGetExteriorRing_r(geos(), face));
        // Without its holes, so that the faces inside the islands count as lying within it.
        const Geometry outer = polygonOf(outerCorners);
        const Areas areas(*this, *outer, rings);
        // Added rings are nested only among themselves. One that lies in the hole of an existing
        // ring has depth 0 here, and so still makes an area.
        const Areas fresh(*this, *outer, added);
        std::vector<GEOSGeometry*> covered;
        for (int i = 0; i < GEOSGetNumGeometries_r(geos(), m_faces.get()); ++i) {
            const GEOSGeometry* other = GEOSGetGeometryN_r(geos(), m_faces.get(), i);
            // One inner point stands for the whole face, since the rings are lines of the network
            // as well and do not run through a face. GEOS puts this point inside even where the
            // centroid would fall into a hole.
            const Geometry inside = owned(GEOSPointOnSurface_r(geos(), other));
            // The face around the point is itself never an area, whatever encloses it.
            if (other != face && GEOSContains_r(geos(), outer.get(), inside.get()) == 1 &&
                (areas.cover(inside.get()) || fresh.cover(inside.get())))
                covered.push_back(GEOSGeom_clone_r(geos(), other));
        }
        const Geometry all = owned(GEOSGeom_createCollection_r(geos(), GEOS_MULTIPOLYGON, covered.data(),
                                                               static_cast<unsigned>(covered.size())));
        // The union removes the edges between neighbouring faces, so that areas side by side come
        // out as one.
        const Geometry joined = owned(GEOSUnaryUnion_r(geos(), all.get()));

        std::vector<Curve> boundaries{curveAlong(outerCorners)};
        for (int i = 0; i < GEOSGetNumGeometries_r(geos(), joined.get()); ++i)
            if (const GEOSGeometry* area = GEOSGetGeometryN_r(geos(), joined.get(), i);
                GEOSGeomTypeId_r(geos(), area) == GEOS_POLYGON) {
                const auto own = boundariesOf(area);
                boundaries.insert(boundaries.end(), own.begin(), own.end());
            }
        return boundaries;
    }

private:
    using Geometry = std::shared_ptr<GEOSGeometry>;

    /// The rings within a face's outer boundary, each taken once, and what they enclose. A ring nested in
    /// another cuts a hole in it, and one nested in that hole makes an area again. Rings side by side or
    /// across each other make one area.
    class Areas {
    public:
        Areas(FaceFinder& finder, const GEOSGeometry& outer, const std::vector<Curve>& rings)
            : m_finder(finder)
        {
            for (const Curve& ring : rings) {
                Geometry area = finder.polygonOf(finder.chordsAlong(ring));
                // A ring that equals the outer boundary would turn everything inside into an area.
                // Of equal rings only one may stay: two would cover each other, both get depth 1,
                // and their area would be lost.
                if (area && covers(outer, *area) && !covers(*area, outer) &&
                    std::ranges::none_of(m_rings,
                                         [&](const Ring& known) { return equal(*known.area, *area); }))
                    m_rings.push_back({std::move(area)});
            }
            // An island's outer edge has depth 0, a courtyard in it 1, and a house in that
            // courtyard 2. Island and house make areas, the courtyard a hole.
            for (Ring& ring : m_rings)
                ring.depth = std::ranges::count_if(m_rings, [&](const Ring& other) {
                    return &other != &ring && covers(*other.area, *ring.area);
                });
            // From here on m_rings must not grow, as holes points into it. Preparing pays off
            // because each ring is tested against many points.
            for (Ring& ring : m_rings) {
                ring.prepared = {GEOSPrepare_r(geos(), ring.area.get()),
                                 [context = geos()](const GEOSPreparedGeometry* gone) {
                                     GEOSPreparedGeom_destroy_r(context, gone);
                                 }};
                for (const Ring& other : m_rings)
                    if (other.depth == ring.depth + 1 && covers(*ring.area, *other.area))
                        ring.holes.push_back(&other);
            }
        }

        /// Whether the point lies within a ring of even depth, but within none of its holes.
        bool cover(const GEOSGeometry* point) const
        {
            // In the example of island, courtyard and house, a point in the courtyard is in the
            // island but also in its hole, so it is not covered. A point in the house fails for
            // the island and passes for the house.
            return std::ranges::any_of(m_rings, [&](const Ring& ring) {
                return ring.depth % 2 == 0 && ring.holds(geos(), point) &&
                       std::ranges::none_of(ring.holes,
                                            [&](const Ring* hole) { return hole->holds(geos(), point); });
            });
        }

    private:
        struct Ring {
            Geometry area;
            std::ptrdiff_t depth = 0;
            // It refers to the geometry in area without owning it, so it stands after area and is
            // destroyed first.
            std::shared_ptr<const GEOSPreparedGeometry> prepared;
            std::vector<const Ring*> holes;

            bool holds(GEOSContextHandle_t context, const GEOSGeometry* point) const
            {
                return GEOSPreparedContains_r(context, prepared.get(), point) == 1;
            }
        };

        GEOSContextHandle_t geos() const { return m_finder.geos(); }
        bool covers(const GEOSGeometry& a, const GEOSGeometry& b) const
        {
            // Unlike a strict test of the inside, this lets the borders touch. GEOS answers 2 on
            // an error, which counts as no.
            return GEOSCovers_r(geos(), &a, &b) == 1;
        }
        bool equal(const GEOSGeometry& a, const GEOSGeometry& b) const
        {
            // Holds whatever corner the rings start from and whichever way they run.
            return covers(a, b) && covers(b, a);
        }

        FaceFinder& m_finder;
        std::vector<Ring> m_rings;
    };

    GEOSContextHandle_t geos() const { return m_context.get(); }

    // Null if the point lies outside all faces or exactly on a line, since a border is not
    // contained. The face still belongs to m_faces and must not be freed.
    const GEOSGeometry* faceAt(Point3 point) const
    {
        const Geometry inside = owned(GEOSGeom_createPointFromXY_r(geos(), point.x, point.y));
        for (int i = 0; i < GEOSGetNumGeometries_r(geos(), m_faces.get()); ++i)
            if (const auto* face = GEOSGetGeometryN_r(geos(), m_faces.get(), i);
                GEOSContains_r(geos(), face, inside.get()) == 1)
                return face;
        return nullptr;
    }

    std::vector<Point3> chordsAlong(const Curve& ring)
    {
        std::vector<Point3> points;
        for (const Segment& piece : ring.segments()) {
            const auto chords = chordsOf(piece);
            // Each piece starts where the one before it ended, so that point is taken only once.
            points.insert(points.end(), chords.begin() + (points.empty() ? 0 : 1), chords.end());
        }
        return points;
    }

    /// None for a ring that encloses nothing. A ring that crosses itself encloses what it goes around.
    Geometry polygonOf(std::vector<Point3> corners) const
    {
        if (corners.size() < 3)
            return {};
        if (corners.front() != corners.back())
            corners.push_back(corners.front());
        // GEOS wants at least four points in a ring, the first one repeated at the end. A line
        // there and back, A, B, A, has three and encloses nothing.
        if (corners.size() < 4)
            return {};
        Geometry polygon = owned(GEOSGeom_createPolygon_r(
            geos(), GEOSGeom_createLinearRing_r(geos(), sequenceThrough(corners)), nullptr, 0));
        // A figure of eight becomes two polygons here. A ring that collapses to lines comes back
        // without area and is dropped below.
        if (GEOSisValid_r(geos(), polygon.get()) != 1)
            polygon = owned(GEOSMakeValid_r(geos(), polygon.get()));
        double area = 0;
        return GEOSArea_r(geos(), polygon.get(), &area) == 1 && area > 0 ? polygon : Geometry();
    }

    Geometry owned(GEOSGeometry* geometry) const
    {
        // GEOS reports failure by a null result.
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
        // The computed end may be off in the last digits, and then the chords would not meet the
        // next piece.
        points.back() = piece.end;
        // An arc so flat that one chord will do needs a point between its ends, or it would come
        // back as a straight line.
        if (points.size() == 2)
            points.insert(points.begin() + 1, piece.at(0.5));
        // The ends are left out: they are nodes, at which a curve has to stop.
        for (std::size_t i = 1; i + 1 < points.size(); ++i)
            m_arcPoints.emplace(points[i].x, points[i].y);
        return points;
    }

    GEOSCoordSequence* sequenceThrough(const std::vector<Point3>& points) const
    {
        // Two dimensions only, so heights are lost. The geometry that is made from the sequence
        // takes it over.
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos(), static_cast<unsigned>(points.size()), 2);
        for (unsigned i = 0; i < points.size(); ++i)
            GEOSCoordSeq_setXY_r(geos(), sequence, i, points[i].x, points[i].y);
        return sequence;
    }

    GEOSGeometry* lineThrough(const std::vector<Point3>& points) const
    {
        return GEOSGeom_createLineString_r(geos(), sequenceThrough(points));
    }

    std::vector<Curve> boundariesOf(const GEOSGeometry* face) const
    {
        // The outer boundary comes first; callers rely on that.
        std::vector<Curve> boundaries{curveAlong(cornersOf(GEOSGetExteriorRing_r(geos(), face)))};
        for (int i = 0; i < GEOSGetNumInteriorRings_r(geos(), face); ++i)
            boundaries.push_back(curveAlong(cornersOf(GEOSGetInteriorRingN_r(geos(), face, i))));
        return boundaries;
    }

    /// A ring starts and ends at a node of the network.
    std::vector<Point3> cornersOf(const GEOSGeometry* ring) const
    {
        // The sequence still belongs to the ring. The first corner comes again as the last.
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
            // Goes on over the inner points of an arc to its end. With corners 0 to 5, of which 1
            // to 3 are arc points, the first segment is an arc from 0 to 4 through corner 2, and
            // the second a straight line from 4 to 5. The last corner always ends a segment.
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
        // The bulge is the tangent of a quarter of the arc's angle, so the turn is halved once
        // more. From (1, 0) through (0, 1) to (-1, 0) the way turns by 90 degrees, which gives tan
        // 45 = 1, a half circle. Clockwise arcs come out negative.
        return std::tan(
            std::atan2(cross(through - start, end - through).z, dot(through - start, end - through)) / 2);
    }

    // Declared first, so that it is destroyed last: the deleter of m_faces still needs it.
    std::unique_ptr<GEOSContextHandle_HS, void (*)(GEOSContextHandle_t)> m_context{GEOS_init_r(),
                                                                                   GEOS_finish_r};
    // Looked up by exact coordinates, with no tolerance.
    std::set<std::pair<double, double>> m_arcPoints;
    Geometry m_faces;
};

} // namespace

std::vector<Curve> faceAround(Point3 point, std::vector<Segment> segments)
{
    return FaceFinder(noded(std::move(segments))).around(point);
}

// The rings must be among the segments too, as only lines of the network divide it into faces.
std::vector<Curve> areasAround(Point3 point, std::vector<Segment> segments, const std::vector<Curve>& rings,
                               const std::vector<Curve>& added)
{
    return FaceFinder(noded(std::move(segments))).areasAround(point, rings, added);
}

} // namespace vexa::workbench
