/*
 * Makes a 3D polyline from a flat one that the user picks. Its vertices are first listed with
 * their distance along the line, then take heights from survey points at the same position, and
 * the gaps are interpolated by distance. Both ends need a height, which is checked before
 * interpolating, so each gap lies between two known heights. The picked polyline itself is left as
 * it is.
 */
#include "customer/interpolation.h"

#include "foundation/geometry.h"
#include "points/collection.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vexa {
namespace {

// A vertex without Z has no known height yet and is interpolated later.
struct TypePoint3D_DistLength {
    double X = 0;
    double Y = 0;
    std::optional<double> Z;
    double DistFromStart = 0;
};

using Vertices = std::vector<TypePoint3D_DistLength>;

/// Finds the vertices at a position without looking at all of them.
class VertexGrid {
public:
    // The cells point into the given vector, so it must not grow or move while the grid is in use.
    // Vertices enter in line order, which makes the first match in a cell its earliest.
    VertexGrid(Vertices& vertices, double tolerance) : m_tolerance(tolerance)
    {
        for (TypePoint3D_DistLength& vertex : vertices)
            m_cells[{cellOf(vertex.X), cellOf(vertex.Y)}].push_back(&vertex);
    }

    /// The first along the line; null where there is none.
    TypePoint3D_DistLength* at(double x, double y) const
    {
        const auto isNear = [&](const TypePoint3D_DistLength* vertex) {
            return std::abs(vertex->X - x) < m_tolerance && std::abs(vertex->Y - y) < m_tolerance;
        };
        TypePoint3D_DistLength* first = nullptr;
        // A near vertex can lie just across a cell border, so the neighbours are searched too.
        // With a tolerance of 0.0001 cells are 0.0002 wide: 0.00019 falls in cell 0 and 0.00021 in
        // cell 1, though they are only 0.00002 apart.
        for (const int right : {-1, 0, 1}) {
            for (const int up : {-1, 0, 1}) {
                const auto cell = m_cells.find({cellOf(x) + right, cellOf(y) + up});
                if (cell == m_cells.end())
                    continue;
                const auto found = std::ranges::find_if(cell->second, isNear);
                // The pointers are into one vector, so the lower one is earlier along the line.
                if (found != cell->second.end() && (!first || *found < first))
                    first = *found;
            }
        }
        return first;
    }

private:
    // The cell number stays a double because it outgrows a 32-bit int: 32,500,000 / 0.0002 is
    // 162,500,000,000, which a double still holds exactly.
    double cellOf(double coordinate) const { return std::floor(coordinate / (2 * m_tolerance)); }

    double m_tolerance;
    std::map<std::pair<double, double>, std::vector<TypePoint3D_DistLength*>> m_cells;
};

// Adds up the distances from corner to corner: (0, 0), (3, 4), (3, 10) get 0, 5 and 11.
Vertices verticesOf(Context& cx, const AcadLWPolyline& polyline)
{
    const auto corners = worldVertices(cx, polyline);
    Vertices vertices;
    double length = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        length += i == 0 ? 0 : Geom_Distance(corners[i - 1], corners[i]);
        vertices.push_back({corners[i].x, corners[i].y, {}, length});
    }
    return vertices;
}

/// A negative height stands for one that was not measured; a point that shows none leaves its vertex alone.
void takeHeights(Vertices& vertices, const Points& points, double tolerance)
{
    const VertexGrid grid(vertices, tolerance);
    // When several points meet the same vertex, the last one with a Z decides, and a negative one
    // clears a height set before.
    for (const TypeVexaPoint& point : points.PointCollection)
        if (auto* vertex = point.Z ? grid.at(point.X, point.Y) : nullptr)
            vertex->Z = *point.Z >= 0 ? point.Z : std::nullopt;

    // Of a doubled vertex only the first has met its point.
    for (std::size_t i = 1; i < vertices.size(); ++i)
        if (!vertices[i].Z && vertices[i].DistFromStart - vertices[i - 1].DistFromStart < tolerance)
            vertices[i].Z = vertices[i - 1].Z;
}

/// The end where there is none.
Vertices::const_iterator Ind_Lindgrav_FindNextKnownHeight(const Vertices& vertices,
                                                          Vertices::const_iterator after)
{
    // Starts behind the given vertex, which must not be the end itself.
    return std::find_if(after + 1, vertices.end(), [](const auto& vertex) { return vertex.Z.has_value(); });
}

// Needs a height at the first and last vertex. The first sets both neighbours before a gap can use
// them; at the last, next becomes the end, but no vertex follows to read it.
std::vector<Point3> interpolated(const Vertices& vertices)
{
    std::vector<Point3> result;
    auto previous = vertices.begin();
    auto next = previous;
    for (auto vertex = vertices.begin(); vertex != vertices.end(); ++vertex) {
        if (vertex->Z) {
            previous = vertex;
            next = Ind_Lindgrav_FindNextKnownHeight(vertices, vertex);
            result.push_back({vertex->X, vertex->Y, *vertex->Z});
            continue;
        }
        // With 100 at distance 0 and 110 at 20, a vertex at 5 has a share of 0.25 and gets 102.5.
        // The divisor is not zero, because a vertex closer than the tolerance to a known one
        // before it has already taken its height.
        const double share = (vertex->DistFromStart - previous->DistFromStart) /
                             (next->DistFromStart - previous->DistFromStart);
        result.push_back({vertex->X, vertex->Y, std::lerp(*previous->Z, *next->Z, share)});
    }
    return result;
}

// Each property is set in its own attempt, so one that is refused does not keep the others from
// being copied.
void addLike(Context& cx, const AcadEntity& model, const std::vector<Point3>& vertices)
{
    const auto polyline = cx.modelSpace().Add3DPoly(vertices);
    // The layer comes last: on a locked one, the other properties could no longer be set.
    attempt([&] { polyline->SetColor(model.Color()); });
    attempt([&] { polyline->SetLinetype(model.Linetype()); });
    attempt([&] { polyline->SetLineweight(model.Lineweight()); });
    attempt([&] { polyline->SetLayer(model.Layer()); });
}

} // namespace

void Ind_Lindgrav_LWPlineInterpolateBetweenPoints(Points& points, double tolerance)
{
    Context& cx = points.cx;
    AcadUtility& utility = cx.utility();
    const auto polyline =
        as<AcadLWPolyline>(utility.GetEntity("\rLWPolyline fuer Interpolieren selektieren: "));
    if (!polyline)
        return utility.Prompt("\rKeine LWPolylinie selektiert");
    // Fills the collection that takeHeights() reads, so it has to come first.
    if (!Point_GetPointCollection(points))
        return utility.Prompt("\rKeine Vexa-Punkte in Zeichnung");

    Vertices vertices = verticesOf(cx, *polyline);
    takeHeights(vertices, points, tolerance);
    // The test for no vertices comes first, since front() and back() need at least one. A doubled
    // last vertex passes with the height copied from its twin.
    if (vertices.empty() || !vertices.front().Z || !vertices.back().Z)
        return utility.Prompt("\rStartpunkt oder Endpunkt der Polylinie liegen nicht auf Vermessungspunkt");
    addLike(cx, *polyline, interpolated(vertices));
}

} // namespace vexa
