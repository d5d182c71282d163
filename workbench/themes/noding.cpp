/*
 * Snaps ends that nearly coincide to shared nodes, cuts the segments where two of them meet, and
 * returns the pieces without duplicates. The ends are snapped first, then cutAll collects the cuts
 * of each strand, and only when all cuts are known does Pieces gather what lies between
 * neighbouring ones. One Nodes table serves both ends and crossings, which is why pieces that meet
 * have exactly equal coordinates there.
 */
#include "workbench/themes/noding.h"

#include <map>
#include <tuple>

namespace vexa::workbench {
namespace {

constexpr double reach = 0.00075;

/// Points within reach of each other become the one that came first.
class Nodes {
public:
    Point3 at(Point3 point)
    {
        // A cell is as wide as the reach, so a match can only lie in the point's own cell or in
        // the eight around it. The map sorts by column and then by row, which makes the three rows
        // of a column one run.
        const double column = std::floor(point.x / reach);
        const double row = std::floor(point.y / reach);
        for (const double x : {column, column - 1, column + 1})
            for (auto cell = m_cells.lower_bound({x, row - 1});
                 cell != m_cells.end() && cell->first <= std::pair(x, row + 1); ++cell)
                if (planDistance(cell->second, point) <= reach)
                    return cell->second;
        m_cells.emplace(std::pair(column, row), point);
        return point;
    }

private:
    std::multimap<std::pair<double, double>, Point3> m_cells;
};

/// A segment with the places where it is to be cut.
struct Strand {
    Segment segment;
    Extent box;
    // Keyed by the fraction along the segment, from 0 at its start to 1 at its end. A second cut
    // at the same fraction is ignored.
    std::map<double, Point3> cuts;

    bool passes(Point3 point) const
    {
        return planDistance(segment.at(segment.nearestFraction(point, true)), point) <= reach;
    }
    void cutAt(Point3 node) { cuts.emplace(segment.nearestFraction(node, true), node); }
};

void cutWhereTheyMeet(Strand& a, Strand& b, Nodes& nodes)
{
    std::vector<Point3> meetings = {a.segment.start, a.segment.end, b.segment.start, b.segment.end};
    const auto notShared = [&](Point3 point) { return !a.passes(point) || !b.passes(point); };
    // What remains are the ends that lie on both segments. Two different ones mean that the
    // segments overlap, and then no crossing is sought.
    std::erase_if(meetings, notShared);

    // Where an end touches, rounding may have left a crossing beside it. Only an arc can cross elsewhere too.
    const bool runTogether = std::ranges::adjacent_find(meetings, std::not_equal_to()) != meetings.end();
    if (meetings.empty() || (!runTogether && (a.segment.isArc() || b.segment.isArc())))
        for (const Point3 crossing : carrierCrossings(a.segment, b.segment))
            if (!notShared(crossing))
                meetings.push_back(flat(crossing));

    for (const Point3 meeting : meetings) {
        const Point3 node = nodes.at(meeting);
        a.cutAt(node);
        b.cutAt(node);
    }
}

/// Sweeps from west to east, and compares only those whose boxes meet.
void cutAll(std::vector<Strand>& strands, Nodes& nodes)
{
    std::ranges::sort(strands, {}, [](const Strand& strand) { return strand.box.min.x; });
    // The order by west edge lets the inner loop stop at the first box that begins east of this
    // one, as all later ones do too.
    for (auto a = strands.begin(); a != strands.end(); ++a)
        for (auto b = a + 1; b != strands.end() && b->box.min.x <= a->box.max.x; ++b)
            if (a->box.meets(b->box))
                cutWhereTheyMeet(*a, *b, nodes);
}

/// Pieces run from west to east, so that those between the same two nodes look alike.
class Pieces {
public:
    void add(Segment piece)
    {
        // An arc that is run backwards bulges to its other side, hence the changed sign.
        if (std::tie(piece.end.x, piece.end.y) < std::tie(piece.start.x, piece.start.y))
            piece = {piece.end, piece.start, -piece.bulge};
        // The middle tells an arc from its chord, or from a flatter arc, between the same two
        // nodes.
        std::vector<Point3>& middles = m_middles[{piece.start.x, piece.start.y, piece.end.x, piece.end.y}];
        const Point3 middle = piece.at(0.5);
        if (piece.start == piece.end ||
            std::ranges::any_of(middles, [&](Point3 other) { return planDistance(other, middle) <= reach; }))
            return;
        middles.push_back(middle);
        all.push_back(piece);
    }

    std::vector<Segment> all;

private:
    std::map<std::tuple<double, double, double, double>, std::vector<Point3>> m_middles;
};

} // namespace

std::vector<Segment> noded(std::vector<Segment> segments)
{
    Nodes nodes;
    std::vector<Strand> strands;
    for (Segment& segment : segments) {
        segment.start = nodes.at(flat(segment.start));
        segment.end = nodes.at(flat(segment.end));
        // Snapping may have made both ends one node, and such a segment is dropped. The box grows
        // by the reach so that segments which only nearly touch are still compared.
        if (segment.start != segment.end)
            strands.push_back(
                {segment, segment.extent().grown(reach), {{0, segment.start}, {1, segment.end}}});
    }
    cutAll(strands, nodes);

    Pieces pieces;
    // Each strand has at least the cuts 0 and 1, so there is a next one. A bulge is the tangent of
    // a quarter of the sweep: a half circle cut in its middle gives two pieces of tan(pi / 8),
    // about 0.414.
    for (const Strand& strand : strands)
        for (auto from = strand.cuts.begin(), to = std::next(from); to != strand.cuts.end(); from = to++)
            pieces.add(
                {from->second, to->second, std::tan(strand.segment.sweep() * (to->first - from->first) / 4)});
    return pieces.all;
}

} // namespace vexa::workbench
