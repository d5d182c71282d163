/*
 * Moves each segment sideways, cuts or lengthens neighbours to their common corner, and repeats
 * this while pieces vanish, because their neighbours then meet one another. The survivors are
 * chained into a new curve, with straight lines across the gaps that remain.
 */
#include "workbench/geometry/curve.h"

namespace vexa::workbench {
namespace {

/// The parallel of one segment, and the part of it that its neighbours leave.
struct Piece {
    Segment whole;
    double from = 0;
    double to = 1;

    // Corners that have passed each other leave a negative length and count too: from 0.7 to 0.4
    // on a length of 10 gives -3.
    bool vanished() const { return (to - from) * whole.length() < tolerance; }
    Segment trimmed() const
    {
        // The bulge follows the remaining angle: half of a semicircle goes from 1 to tan(22.5°),
        // about 0.414.
        return {whole.at(from), whole.at(to), std::tan(whole.sweep() * (to - from) / 4)};
    }
};

std::vector<Piece> parallels(const Curve& curve, double distance)
{
    std::vector<Piece> pieces;
    for (const Segment& segment : curve.segments()) {
        // Moving left brings a counter-clockwise arc nearer its center. With radius 2, a distance
        // of 3 removes it, while -3 makes the radius 5. The sweep stays, and so does the bulge.
        const bool shrinksAway = segment.isArc() && distance * segment.bulge > 0 &&
                                 segment.radius() < std::abs(distance) + tolerance;
        if (planDistance(segment.start, segment.end) > tolerance && !shrinksAway)
            pieces.push_back({{segment.start + leftOf(segment.tangentAt(0)) * distance,
                               segment.end + leftOf(segment.tangentAt(1)) * distance, segment.bulge}});
    }
    return pieces;
}

/// Lengthens or shortens both to their corner. Where they have none, a gap remains.
void mitre(Piece& first, Piece& second)
{
    // Trims from an earlier round may belong to a neighbour that has since vanished, so they are
    // undone first.
    first.to = 1;
    second.from = 0;
    const Point3 gapMiddle = (first.whole.end + second.whole.start) * 0.5;
    const auto corners = carrierCrossings(first.whole, second.whole);
    if (corners.empty() || planDistance(first.whole.end, second.whole.start) < 10 * tolerance)
        return;
    // Circles may cross twice; the corner is the crossing nearer to the gap.
    const Point3 corner =
        std::ranges::min(corners, {}, [&](Point3 point) { return planDistance(point, gapMiddle); });
    first.to = first.whole.fractionOf(corner);
    second.from = second.whole.fractionOf(corner);
}

} // namespace

std::optional<Curve> offset(const Curve& curve, double distance)
{
    auto pieces = parallels(curve, distance);
    do {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i + 1 < pieces.size() || curve.closed())
                mitre(pieces[i], pieces[(i + 1) % pieces.size()]);
        }
        if (!curve.closed() && !pieces.empty()) {
            // The outer ends of an open curve have no neighbour. A piece that has just become the
            // first or last may still carry a trim from one that was erased.
            pieces.front().from = 0;
            pieces.back().to = 1;
        }
    } while (std::erase_if(pieces, std::mem_fn(&Piece::vanished)) > 0);
    if (pieces.empty())
        return {};

    std::vector<Segment> segments;
    const auto reach = [&](Point3 point) {
        // A wide gap gets a line of its own. Otherwise the last end is moved onto the point, so
        // that neighbours share one exact vertex.
        if (planDistance(segments.back().end, point) > 10 * tolerance)
            segments.push_back({segments.back().end, point});
        segments.back().end = point;
    };
    for (const Piece& piece : pieces) {
        if (!segments.empty())
            reach(piece.trimmed().start);
        segments.push_back(piece.trimmed());
    }
    if (curve.closed())
        reach(segments.front().start);

    // A ring that has shrunk through itself comes out inside out.
    Curve parallel(std::move(segments), curve.closed());
    if (curve.closed() && curve.signedArea() != 0 && parallel.signedArea() * curve.signedArea() <= 0)
        return {};
    return parallel;
}

} // namespace vexa::workbench
