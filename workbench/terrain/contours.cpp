#include "workbench/terrain/contours.h"

#include <map>
#include <ranges>
#include <span>
#include <unordered_map>
#include <unordered_set>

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
/// is entered by one edge and left by one, and each walk from triangle to triangle follows the edge of the
/// ground at or above its level: a ring, or a line from the mesh's border to its border. Where that ground
/// is only a crest on the level, with lower ground on both its sides, walks pass along the crest on either
/// side, out and back or in two walks. The walks that do so are drawn again from their edges, each edge once.
class Tracer {
public:
    explicit Tracer(const Mesh& mesh) : m_mesh(mesh), m_visitedAt(mesh.triangles.size(), Extent::endless) {}

    void trace(double level, const std::vector<MeshIndex>& crossed)
    {
        m_level = level;
        m_firstOfLevel = contours.size();
        m_onLevel.clear();
        for (const MeshIndex triangle : crossed)
            if (m_mesh.triangles[triangle].neighbours[edgeGoing(true, triangle)] == noIndex)
                follow(triangle);
        for (const MeshIndex triangle : crossed)
            follow(triangle);
        redrawCrests();
    }

    std::vector<Contour> contours;

private:
    /// A point of a walk that is a point of the mesh on the level.
    struct OnLevel {
        std::size_t contour;
        std::size_t at;
        MeshIndex meshPoint;
        MeshIndex triangle; ///< crossed on the way to it; none for the first point
    };

    /// Calls back with the ends of each way between two points on the level, along an edge of the mesh.
    static void forEachAlongLevel(std::span<const OnLevel> onLevel, const auto& callBack)
    {
        for (std::size_t i = 1; i < onLevel.size(); ++i)
            if (onLevel[i].contour == onLevel[i - 1].contour && onLevel[i].at == onLevel[i - 1].at + 1)
                callBack(onLevel[i - 1], onLevel[i]);
    }

    struct Walk {
        Contour points;
        std::span<const OnLevel> onLevel;
    };

    bool isAbove(MeshIndex vertex) const { return m_mesh.points[vertex].z >= m_level; }
    bool isOnLevel(MeshIndex vertex) const { return m_mesh.points[vertex].z == m_level; }

    int edgeGoing(bool downhill, MeshIndex triangle) const
    {
        const auto& corners = m_mesh.triangles[triangle].corners;
        const auto goes = [&](int i) {
            return isAbove(corners[i]) == downhill && isAbove(corners[i + 1]) != downhill;
        };
        return goes(0) ? 0 : goes(1) ? 1 : 2;
    }

    /// Where the edge crosses the level at a point of the mesh, its upper end, that point.
    MeshIndex pointOnLevel(MeshIndex triangle, int edge) const
    {
        const auto& corners = m_mesh.triangles[triangle].corners;
        for (const MeshIndex end : {corners[edge], corners[(edge + 1) % 3]})
            if (isOnLevel(end))
                return end;
        return noIndex;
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
        Contour walk;
        const std::size_t firstOnLevel = m_onLevel.size();
        const auto add = [&](Point3 point, MeshIndex meshPoint, MeshIndex crossed) {
            if (meshPoint != noIndex)
                m_onLevel.push_back({contours.size(), walk.size(), meshPoint, crossed});
            walk.push_back(point);
        };
        add(crossingOn(triangle, entry), pointOnLevel(triangle, entry), noIndex);
        while (triangle != noIndex && m_visitedAt[triangle] != m_level) {
            m_visitedAt[triangle] = m_level;
            const int exit = edgeGoing(false, triangle);
            if (const Point3 point = crossingOn(triangle, exit); planDistance(point, walk.back()) > tolerance)
                add(point, pointOnLevel(triangle, exit), triangle);
            triangle = m_mesh.triangles[triangle].neighbours[exit];
        }
        const bool isRing = triangle != noIndex;
        if (isRing) {
            walk.back() = walk.front();
            if (m_onLevel.size() > firstOnLevel && m_onLevel.back().at == walk.size() - 1) {
                if (m_onLevel[firstOnLevel].at == 0)
                    m_onLevel.back().meshPoint = m_onLevel[firstOnLevel].meshPoint;
                else
                    m_onLevel.pop_back();
            }
        }
        // Where the ground only touches the level, at a point, there is no line.
        if (walk.size() <= (isRing ? 2U : 1U))
            return m_onLevel.resize(firstOnLevel);
        contours.push_back(std::move(walk));
    }

    static std::uint64_t edgeKey(MeshIndex from, MeshIndex to) { return std::uint64_t{from} << 32 | to; }

    /// Each walk as it is, unless it passes along an edge on the level that a walk also passes the other way.
    void redrawCrests()
    {
        std::unordered_set<std::uint64_t> walked;
        forEachAlongLevel(m_onLevel, [&](const OnLevel& from, const OnLevel& to) {
            walked.insert(edgeKey(from.meshPoint, to.meshPoint));
        });
        if (walked.empty())
            return;

        std::vector<bool> isAlongCrest(contours.size() - m_firstOfLevel);
        forEachAlongLevel(m_onLevel, [&](const OnLevel& from, const OnLevel& to) {
            if (walked.contains(edgeKey(to.meshPoint, from.meshPoint)))
                isAlongCrest[to.contour - m_firstOfLevel] = true;
        });
        std::vector<Walk> alongCrests;
        for (auto first = m_onLevel.begin(); first != m_onLevel.end();) {
            const auto last = std::find_if(first, m_onLevel.end(), [&](const OnLevel& point) {
                return point.contour != first->contour;
            });
            if (isAlongCrest[first->contour - m_firstOfLevel])
                alongCrests.push_back({std::move(contours[first->contour]), {first, last}});
            first = last;
        }
        std::size_t kept = m_firstOfLevel;
        for (std::size_t i = m_firstOfLevel; i < contours.size(); ++i) {
            if (isAlongCrest[i - m_firstOfLevel])
                continue;
            if (kept != i)
                contours[kept] = std::move(contours[i]);
            ++kept;
        }
        contours.resize(kept);
        drawOnce(alongCrests);
    }

    /// An edge of the mesh between two points on the level that a walk passes.
    struct EdgeOnLevel {
        MeshIndex triangle; ///< on one of its sides
        bool isDrawn = true;
        bool isTaken = false;
    };

    /// A stretch of a walk, or an edge on the level, with the points of the mesh at its ends if it has them.
    struct Piece {
        Contour points;
        MeshIndex first = noIndex;
        MeshIndex last = noIndex;

        void reverse()
        {
            std::ranges::reverse(points);
            std::swap(first, last);
        }
    };

    /// The walks as they go, but each edge on the level only the first time that one passes it. The pieces
    /// that this leaves are joined where two of them meet and nothing else, so that a crest is one line.
    void drawOnce(const std::vector<Walk>& walks)
    {
        m_edgesOnLevel.clear();
        m_degree.clear();
        const auto forEachWay = [](const Walk& walk, const auto& callBack) {
            auto onLevel = walk.onLevel.begin();
            MeshIndex from = noIndex;
            for (std::size_t i = 0; i < walk.points.size(); ++i) {
                const bool isOnLevel = onLevel != walk.onLevel.end() && onLevel->at == i;
                const MeshIndex to = isOnLevel ? onLevel->meshPoint : noIndex;
                if (i > 0)
                    callBack(i, from, to, isOnLevel ? onLevel->triangle : noIndex);
                from = to;
                onLevel += isOnLevel ? 1 : 0;
            }
        };
        for (const Walk& walk : walks)
            forEachWay(walk, [&](std::size_t, MeshIndex from, MeshIndex to, MeshIndex triangle) {
                if (from != noIndex && to != noIndex)
                    addEdge(from, to, triangle);
                else if (from != noIndex || to != noIndex)
                    ++m_degree[std::min(from, to)];
            });
        goAroundFlatCorners();

        std::vector<Piece> pieces;
        for (const Walk& walk : walks) {
            const std::size_t firstPiece = pieces.size();
            bool isNewPiece = true;
            forEachWay(walk, [&](std::size_t i, MeshIndex from, MeshIndex to, MeshIndex) {
                if (from != noIndex && to != noIndex) {
                    EdgeOnLevel& edge = m_edgesOnLevel.at(std::minmax(from, to));
                    if (!edge.isDrawn || edge.isTaken) {
                        isNewPiece = true;
                        return;
                    }
                    edge.isTaken = true;
                }
                if (isNewPiece)
                    pieces.push_back({{walk.points[i - 1]}, from});
                pieces.back().points.push_back(walk.points[i]);
                pieces.back().last = to;
                isNewPiece = false;
            });
            // A ring that begins between points of the mesh goes on there from its last piece to its first.
            const Contour& ring = walk.points;
            if (pieces.size() > firstPiece + 1 && ring.front() == ring.back() &&
                pieces[firstPiece].first == noIndex) {
                Piece& last = pieces.back();
                last.points.insert(last.points.end(), pieces[firstPiece].points.begin() + 1,
                                   pieces[firstPiece].points.end());
                last.last = pieces[firstPiece].last;
                pieces[firstPiece] = std::move(last);
                pieces.pop_back();
            }
        }
        for (auto& [ends, edge] : m_edgesOnLevel)
            if (edge.isDrawn && !edge.isTaken)
                pieces.push_back(
                    {{levelPoint(ends.first), levelPoint(ends.second)}, ends.first, ends.second});

        std::unordered_map<MeshIndex, std::vector<std::size_t>> piecesEndingAt;
        for (std::size_t piece = 0; piece < pieces.size(); ++piece)
            for (const MeshIndex end : {pieces[piece].first, pieces[piece].last})
                if (end != noIndex)
                    piecesEndingAt[end].push_back(piece);
        std::vector<bool> isJoined(pieces.size());
        const auto joinAtBack = [&](std::size_t piece) {
            for (Piece& line = pieces[piece]; line.points.front() != line.points.back() &&
                                              line.last != noIndex && m_degree[line.last] == 2;) {
                auto& atEnd = piecesEndingAt[line.last];
                const auto other = std::ranges::find_if(
                    atEnd, [&](std::size_t next) { return next != piece && !isJoined[next]; });
                if (other == atEnd.end())
                    return;
                Piece& next = pieces[*other];
                if (next.first != line.last)
                    next.reverse();
                line.points.insert(line.points.end(), next.points.begin() + 1, next.points.end());
                line.last = next.last;
                isJoined[*other] = true;
                if (line.last != noIndex)
                    piecesEndingAt[line.last].push_back(piece);
            }
        };
        for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
            if (isJoined[piece])
                continue;
            joinAtBack(piece);
            pieces[piece].reverse();
            joinAtBack(piece);
            pieces[piece].reverse();
            contours.push_back(std::move(pieces[piece].points));
        }
    }

    Point3 levelPoint(MeshIndex meshPoint) const
    {
        return {m_mesh.points[meshPoint].x, m_mesh.points[meshPoint].y, m_level};
    }

    void addEdge(MeshIndex from, MeshIndex to, MeshIndex triangle)
    {
        if (m_edgesOnLevel.try_emplace(std::minmax(from, to), EdgeOnLevel{triangle}).second) {
            ++m_degree[from];
            ++m_degree[to];
        }
    }

    bool isDrawnBetween(MeshIndex from, MeshIndex to) const
    {
        const auto found = m_edgesOnLevel.find(std::minmax(from, to));
        return found != m_edgesOnLevel.end() && found->second.isDrawn;
    }

    std::size_t degree(MeshIndex point) const
    {
        const auto found = m_degree.find(point);
        return found == m_degree.end() ? 0 : found->second;
    }

    /// Across the edge between the two corners, and which of its corners is the third.
    std::pair<MeshIndex, int> neighbourAcross(MeshIndex triangle, MeshIndex from, MeshIndex to) const
    {
        const Triangle& beside = m_mesh.triangles[triangle];
        for (int i = 0; i < 3; ++i)
            if (std::minmax(beside.corners[i], beside.corners[(i + 1) % 3]) == std::minmax(from, to))
                return {beside.neighbours[i], (i + 2) % 3};
        return {noIndex, 0};
    }

    /// Where a crest turns a corner, its two sides may part around a triangle that lies wholly on the level:
    /// one passes its third corner and the other cuts straight across. The crest is drawn through all its
    /// points, so the cut is left out where nothing else meets at that corner, and the way around follows the
    /// model's border where a side of the triangle lies on it.
    void goAroundFlatCorners()
    {
        std::vector<std::pair<MeshIndex, MeshIndex>> cuts;
        cuts.reserve(m_edgesOnLevel.size());
        for (const auto& [ends, edge] : m_edgesOnLevel)
            cuts.push_back(ends);
        for (const auto& [u, v] : cuts) {
            EdgeOnLevel& cut = m_edgesOnLevel.at({u, v});
            const MeshIndex flat = neighbourAcross(cut.triangle, u, v).first;
            if (flat == noIndex || !std::ranges::all_of(m_mesh.triangles[flat].corners,
                                                        [&](MeshIndex at) { return isOnLevel(at); }))
                continue;
            const MeshIndex third = m_mesh.triangles[flat].corners[neighbourAcross(flat, u, v).second];

            // Each of its other two sides is drawn or lies on the model's border, each end of the cut goes on
            // along another edge, and nothing else meets at the third corner.
            std::array<bool, 2> isSideDrawn{};
            bool goesAround = true;
            for (int end = 0; end < 2; ++end) {
                const MeshIndex point = std::array{u, v}[end];
                isSideDrawn[end] = isDrawnBetween(point, third);
                const bool isOnBorder = neighbourAcross(flat, point, third).first == noIndex;
                goesAround = goesAround && (isSideDrawn[end] || isOnBorder) &&
                             degree(point) > (isSideDrawn[end] ? 2U : 1U);
            }
            if (!goesAround || degree(third) != std::size_t(isSideDrawn[0]) + std::size_t(isSideDrawn[1]))
                continue;
            cut.isDrawn = false;
            --m_degree[u];
            --m_degree[v];
            for (int end = 0; end < 2; ++end)
                if (!isSideDrawn[end])
                    addEdge(std::array{u, v}[end], third, flat);
        }
    }

    const Mesh& m_mesh;
    std::vector<double> m_visitedAt;
    double m_level = 0;
    std::size_t m_firstOfLevel = 0; ///< the first contour of this level
    std::vector<OnLevel> m_onLevel; ///< of this level, in the order of the walks
    std::map<std::pair<MeshIndex, MeshIndex>, EdgeOnLevel> m_edgesOnLevel;
    /// How many drawn ways meet at a point of the mesh on the level.
    std::unordered_map<MeshIndex, std::size_t> m_degree;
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
