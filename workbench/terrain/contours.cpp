#include "workbench/terrain/contours.h"

#include <map>
#include <ranges>
#include <set>
#include <unordered_map>

namespace vexa::workbench {
namespace {

constexpr double mostLevels = 1e5;
constexpr std::size_t mostSegments = 20'000'000;

[[noreturn]] void refuseInterval()
{
    throw HostError("Das Intervall ist für dieses Gelände zu klein");
}

/// Each is the real that its decimal text would give, so that a height of 100.3 lies on 1003 times 0.1.
std::vector<double> levelsOf(const Mesh& mesh, double interval)
{
    const auto [lowest, highest] = std::ranges::minmax(mesh.points, {}, &Point3::z);
    const double first = std::floor(lowest.z / interval);
    const double span = std::ceil(highest.z / interval) - first;
    if (!(span < mostLevels) || interval < 1e-6)
        refuseInterval();

    std::vector<double> levels;
    for (int i = 0; i <= span; ++i)
        levels.push_back(std::round((first + i) * interval * 1e9) / 1e9);
    return levels;
}

/// A point on the level counts as above it, as in common contouring. So every triangle that a level crosses
/// is entered by one edge and left by one, and each contour is the edge of the ground at or above its level:
/// a ring, or a line from the mesh's border to its border. A ridge that lies on the level is that edge on
/// both its sides, so its contour runs along it and back: a short one is a ring there and back, one from
/// border to border is two lines on top of each other, of which the second is left out, and a closed one is
/// two rings through the same points, of which the one through all of them is kept.
class Tracer {
public:
    explicit Tracer(const Mesh& mesh) : m_mesh(mesh), m_visitedAt(mesh.triangles.size(), Extent::endless) {}

    void trace(double level, const std::vector<MeshIndex>& crossed)
    {
        m_level = level;
        m_ringsOnLevel.clear();
        m_ringsThrough.clear();
        for (const MeshIndex triangle : crossed)
            if (m_mesh.triangles[triangle].neighbours[edgeGoing(true, triangle)] == noIndex)
                follow(triangle);
        for (const MeshIndex triangle : crossed)
            follow(triangle);
    }

    std::vector<Contour> contours;

private:
    bool isAbove(MeshIndex vertex) const { return m_mesh.points[vertex].z >= m_level; }

    int edgeGoing(bool downhill, MeshIndex triangle) const
    {
        const auto& corners = m_mesh.triangles[triangle].corners;
        const auto goes = [&](int i) {
            return isAbove(corners[i]) == downhill && isAbove(corners[i + 1]) != downhill;
        };
        return goes(0) ? 0 : goes(1) ? 1 : 2;
    }

    /// Whether the edge crosses the level at its upper end, a point of the mesh.
    bool crossesAtPoint(MeshIndex triangle, int edge) const
    {
        const auto& corners = m_mesh.triangles[triangle].corners;
        return std::max(m_mesh.points[corners[edge]].z, m_mesh.points[corners[(edge + 1) % 3]].z) == m_level;
    }

    /// Measured from the upper end, so that the triangles on both sides find the same point.
    Point3 crossingOn(MeshIndex triangle, int edge) const
    {
        MeshIndex upper = m_mesh.triangles[triangle].corners[edge];
        MeshIndex lower = m_mesh.triangles[triangle].corners[(edge + 1) % 3];
        if (!isAbove(upper))
            std::swap(upper, lower);
        const Point3 top = m_mesh.points[upper];
        const Point3 down = m_mesh.points[lower] - top;
        const Point3 point = top + down * ((m_level - top.z) / down.z);
        return {point.x, point.y, m_level};
    }

    void follow(MeshIndex triangle)
    {
        if (m_visitedAt[triangle] == m_level)
            return;
        const int entry = edgeGoing(true, triangle);
        Contour contour = {crossingOn(triangle, entry)};
        bool onLevel = crossesAtPoint(triangle, entry);
        while (triangle != noIndex && m_visitedAt[triangle] != m_level) {
            m_visitedAt[triangle] = m_level;
            const int exit = edgeGoing(false, triangle);
            onLevel = onLevel && crossesAtPoint(triangle, exit);
            if (const Point3 point = crossingOn(triangle, exit);
                planDistance(point, contour.back()) > tolerance)
                contour.push_back(point);
            triangle = m_mesh.triangles[triangle].neighbours[exit];
        }
        const bool isRing = triangle != noIndex;
        if (isRing)
            contour.back() = contour.front();
        // Where the ground only touches the level, at a point, there is no line.
        if (contour.size() <= (isRing ? 2U : 1U) || (!isRing && isDrawnBackwards(contour)))
            return;
        if (isRing && onLevel)
            return keepRingOnLevel(std::move(contour));
        if (!isRing)
            m_linesByEnds.emplace(endsKey(contour.front(), contour.back()), contours.size());
        contours.push_back(std::move(contour));
    }

    using Position = std::pair<double, double>;

    /// A ring through points of the mesh that lie on the level, unless another one runs through all its
    /// points. One that runs through all points of another takes its place.
    void keepRingOnLevel(Contour ring)
    {
        std::set<Position> points;
        for (const Point3 point : ring)
            points.emplace(point.x, point.y);
        std::map<std::size_t, std::size_t> shared;
        for (const Position& point : points)
            if (const auto found = m_ringsThrough.find(point); found != m_ringsThrough.end())
                for (const std::size_t other : found->second)
                    ++shared[other];

        std::size_t kept = m_ringsOnLevel.size();
        for (const auto& [other, count] : shared) {
            if (count == points.size())
                return;
            if (count == m_ringsOnLevel[other].points.size())
                kept = other;
        }
        if (kept == m_ringsOnLevel.size()) {
            m_ringsOnLevel.push_back({contours.size(), {}});
            contours.emplace_back();
        }
        contours[m_ringsOnLevel[kept].contour] = std::move(ring);
        for (const Position& point : points)
            if (!m_ringsOnLevel[kept].points.contains(point))
                m_ringsThrough[point].push_back(kept);
        m_ringsOnLevel[kept].points = std::move(points);
    }

    /// The ends' z is the level, so lines of different levels hardly ever share a key.
    static std::size_t endsKey(Point3 from, Point3 to)
    {
        constexpr std::hash<double> hash;
        const auto ofPoint = [&](Point3 point) {
            return hash(point.x) ^ (hash(point.y) * 31) ^ (hash(point.z) * 961);
        };
        return ofPoint(from) * 0x9e3779b97f4a7c15U + ofPoint(to);
    }

    bool isDrawnBackwards(const Contour& line) const
    {
        const auto [first, last] = m_linesByEnds.equal_range(endsKey(line.back(), line.front()));
        return std::any_of(first, last, [&](const auto& drawn) {
            return std::ranges::equal(line, contours[drawn.second] | std::views::reverse);
        });
    }

    const Mesh& m_mesh;
    std::vector<double> m_visitedAt;
    double m_level = 0;
    /// Every line drawn, at whichever level, as an index into the contours.
    std::unordered_multimap<std::size_t, std::size_t> m_linesByEnds;
    /// The rings of this level that run only through points on it, and which of them runs through a point.
    struct RingOnLevel {
        std::size_t contour;
        std::set<Position> points;
    };
    std::vector<RingOnLevel> m_ringsOnLevel;
    std::map<Position, std::vector<std::size_t>> m_ringsThrough;
};

/// For each level the triangles that it crosses.
std::vector<std::vector<MeshIndex>> crossedTriangles(const Mesh& mesh, const std::vector<double>& levels)
{
    std::vector<MeshIndex> levelsReached;
    levelsReached.reserve(mesh.points.size());
    for (const Point3& point : mesh.points)
        levelsReached.push_back(
            static_cast<MeshIndex>(std::ranges::upper_bound(levels, point.z) - levels.begin()));

    std::vector<std::vector<MeshIndex>> crossed(levels.size());
    std::size_t segments = 0;
    for (MeshIndex i = 0; i < mesh.triangles.size(); ++i) {
        const auto& [a, b, c] = mesh.triangles[i].corners;
        const auto [first, last] = std::minmax({levelsReached[a], levelsReached[b], levelsReached[c]});
        segments += last - first;
        if (segments > mostSegments)
            refuseInterval();
        for (MeshIndex level = first; level < last; ++level)
            crossed[level].push_back(i);
    }
    return crossed;
}

} // namespace

std::vector<Contour> traceContours(const Mesh& mesh, double interval)
{
    if (!(interval > 0) || !std::isfinite(interval))
        throw HostError("Das Intervall muss größer als 0 sein");
    if (mesh.triangles.empty())
        return {};

    const auto levels = levelsOf(mesh, interval);
    const auto crossed = crossedTriangles(mesh, levels);
    Tracer tracer(mesh);
    for (std::size_t i = 0; i < levels.size(); ++i)
        tracer.trace(levels[i], crossed[i]);
    return std::move(tracer.contours);
}

} // namespace vexa::workbench
