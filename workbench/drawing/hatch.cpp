/*
 * Turns the tags of a hatch into loops of points and pattern lines, and builds or edits those
 * tags. It leans on their order: the loop count, the loops, the style tag, the pattern definition,
 * then the seed count. `fillOf` cuts the tags at the style tag and splits each half into runs, one
 * for each loop or pattern line. The writers keep to the same marks, so the style tag must stand
 * before a pattern is set or a loop added.
 */
#include "workbench/drawing/hatch.h"

#include "platform/text.h"
#include "workbench/geometry/spline.h"
#include "workbench/geometry/transform.h"

#include <map>

namespace vexa::workbench {
namespace {

constexpr int loopCount = 91;
constexpr int loopStart = 92;
constexpr int edgeStart = 72;
constexpr int styleCode = 75; ///< the first tag after the loops
constexpr int seedCount = 98; ///< the first tag after the pattern
constexpr int polylineLoop = 2;
// The values of tag 72 in a loop made of edges. In a polyline loop the same code is a flag for
// bulges.
enum Edge { lineEdge = 1, arcEdge, ellipseEdge, splineEdge };

// One set of parallel lines before scale and rotation are applied. A negative dash is a gap.
struct Family {
    double degrees;
    double spacing;
    std::vector<double> dashes;
};

const std::vector<Family>& patternNamed(std::string_view name)
{
    static const std::map<std::string, std::vector<Family>> patterns = {
        {"SOLID", {}},          {"ANSI31", {{45, 3.175}}},          {"ANSI37", {{45, 3.175}, {135, 3.175}}},
        {"LINE", {{0, 3.175}}}, {"NET", {{0, 3.175}, {90, 3.175}}}, {"DASH", {{0, 3.175, {3.175, -3.175}}}}};
    const auto found = patterns.find(toUpper(name));
    if (found == patterns.end())
        throw HostError("Unbekanntes Schraffurmuster " + std::string(name));
    return found->second;
}

template <class Range>
auto positionOf(Range& tags, int code)
{
    // Gives the end of the range where no tag has the code.
    return std::ranges::find(tags, code, &Tag::code);
}

/// The runs that start with that code.
std::vector<TagView> runs(TagView tags, int code)
{
    std::vector<TagView> found;
    // Tags before the first match belong to no run, and the last run reaches to the end of the
    // view. With code 10, the codes 92 10 42 10 42 97 give 10 42 and 10 42 97.
    for (auto first = positionOf(tags, code); first != tags.end();) {
        const auto last = std::ranges::find(first + 1, tags.end(), code, &Tag::code);
        found.emplace_back(first, last);
        first = last;
    }
    return found;
}

std::vector<Point3> edgePoints(TagView edge)
{
    const int kind = intAt(edge, edgeStart);
    if (kind == lineEdge)
        return {pointAt(edge, 10), pointAt(edge, 11)};
    if (kind == splineEdge)
        return splinePoints({intAt(edge, 94), allReals(edge, 40), allReals(edge, 42), allPoints(edge, 10)});

    // An arc is handled as an ellipse whose axes are equal: its major axis is (radius, 0) and its
    // ratio 1. For an ellipse, point 11 is the major axis as seen from the centre.
    const Point3 major = kind == arcEdge ? Point3{realAt(edge, 40)} : pointAt(edge, 11);
    const double ratio = kind == arcEdge ? 1 : realAt(edge, 40);
    // Where tag 73 is 0 the minor axis is flipped, so that growing parameters run clockwise.
    const Point3 minor = leftOf(major) * (intAt(edge, 73, 1) ? ratio : -ratio);
    // The stored angles are those of a ray from the centre, while the points below need the
    // ellipse's parameter. With ratio 0.5, a ray at 45° has parameter atan2(0.707, 0.354), about
    // 63.4°.
    const auto parameter = [&](int code) {
        const Point3 ray = direction(realAt(edge, code) * degree);
        return std::atan2(ray.y, ray.x * ratio);
    };
    const double turn = normalized(parameter(51) - parameter(50));
    // Angles of 0 and 360 come out at the same parameter, which means the whole ellipse and not an
    // empty arc.
    const double sweep = turn < 1e-9 ? fullTurn : turn;

    constexpr int steps = 48;
    std::vector<Point3> points;
    // Both ends are included, 49 points in all, so that the edge meets its neighbours.
    for (int i = 0; i <= steps; ++i) {
        const Point3 ray = direction(parameter(50) + sweep * i / steps);
        points.push_back(pointAt(edge, 10) + major * ray.x + minor * ray.y);
    }
    return points;
}

std::vector<Point3> loopPoints(TagView loop)
{
    std::vector<Point3> points;
    if (intAt(loop, loopStart) & polylineLoop) {
        const auto vertices = runs(loop, 10);
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // The remainder makes the last side run back to the first vertex, so the loop closes
            // without a repeated vertex in the tags.
            const Segment side{pointAt(vertices[i], 10), pointAt(vertices[(i + 1) % vertices.size()], 10),
                               realAt(vertices[i], 42)};
            side.flatten(side.length() / 2000, points);
        }
    } else {
        // Edges are strung together in their stored order. Where two of them meet, the shared
        // corner appears twice.
        for (const TagView edge : runs(loop, edgeStart))
            std::ranges::copy(edgePoints(edge), std::back_inserter(points));
    }
    return points;
}

} // namespace

HatchFill fillOf(TagView hatch)
{
    HatchFill fill;
    // Without this cut the last loop's run would take in the pattern and the seed points as well.
    const auto style = positionOf(hatch, styleCode);
    for (const TagView loop : runs({hatch.begin(), style}, loopStart))
        fill.loops.push_back(loopPoints(loop));
    // Tag 70 is 1 for a solid fill, which leaves the pattern empty.
    if (intAt(hatch, 70) == 0)
        for (const TagView line : runs({style, hatch.end()}, 53))
            fill.pattern.push_back({realAt(line, 53) * degree,
                                    {realAt(line, 43), realAt(line, 44)},
                                    {realAt(line, 45), realAt(line, 46)},
                                    allReals(line, 49)});
    return fill;
}

Tagged hatchShape(std::string_view pattern)
{
    Tagged hatch{"HATCH", {{subclassCode, "AcDbHatch"}}};
    addPoint(hatch.tags, 10, Point3{});
    addPoint(hatch.tags, 210, worldZ);
    // The style and seed tags have to be here already, because `setHatchPattern` replaces what
    // lies between them. It also fills in the name and tag 70.
    hatch.tags.insert(hatch.tags.end(),
                      {{2, ""}, {70, 0}, {71, 0}, {loopCount, 0}, {styleCode, 0}, {seedCount, 0}});
    setHatchPattern(hatch.tags, pattern, 1, 0);
    return hatch;
}

void setHatchPattern(Tags& hatch, std::string_view pattern, double scale, double degrees)
{
    // The name, the scale and the angle are checked before the first change, so a refused call
    // leaves the hatch as it was.
    const auto& families = patternNamed(pattern);
    // Written as a negation so that a scale that is not a number is refused too.
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(degrees))
        throw HostError("Ungültiger Maßstab oder Winkel des Schraffurmusters");

    // The style is read back first, since the range erased below begins with its tag.
    Tags definition = {{styleCode, intAt(hatch, styleCode)}, {76, 1}};
    if (!families.empty())
        definition.insert(definition.end(),
                          {{52, degrees}, {41, scale}, {77, 0}, {78, static_cast<int>(families.size())}});
    for (const Family& family : families) {
        const double angle = family.degrees + degrees;
        // Scale and rotation are worked into each line here, so `fillOf` need not read tags 41 and
        // 52. ANSI31 at scale 2 and 0° gives lines at 45° that lie 6.35 apart, with an offset of
        // about (-4.49, 4.49).
        const Point3 offset = leftOf(direction(angle * degree)) * (family.spacing * scale);
        definition.insert(definition.end(), {{53, angle},
                                             {43, 0.0},
                                             {44, 0.0},
                                             {45, offset.x},
                                             {46, offset.y},
                                             {79, static_cast<int>(family.dashes.size())}});
        for (const double dash : family.dashes)
            definition.push_back({49, dash * scale});
    }

    setTag(hatch, 2, toUpper(pattern));
    setTag(hatch, 70, families.empty() ? 1 : 0);
    // Looked up only after the tags above are set, as a change to the list can invalidate
    // iterators.
    const auto first = positionOf(hatch, styleCode);
    // The seed tag itself stays, and the new definition goes in just before it.
    const auto place = hatch.erase(first, std::ranges::find(first, hatch.end(), seedCount, &Tag::code));
    hatch.insert(place, definition.begin(), definition.end());
}

void addHatchLoop(Tags& hatch, const Curve& boundary, bool outer)
{
    constexpr int externalLoop = 1;
    Tags loop = {{loopStart, polylineLoop | (outer ? externalLoop : 0)},
                 {72, 1},
                 {73, 1},
                 {93, static_cast<int>(boundary.segments().size())}};
    // Only the start of each segment is written, since `loopPoints` closes the loop itself. A
    // square gives four vertices.
    for (const Segment& segment : boundary.segments()) {
        addPoint(loop, 10, segment.start.plan());
        loop.push_back({42, segment.bulge});
    }
    loop.push_back({97, 0});
    // Before the style tag means behind the loops already there. The count has to rise with it.
    hatch.insert(positionOf(hatch, styleCode), loop.begin(), loop.end());
    setTag(hatch, loopCount, intAt(hatch, loopCount) + 1);
}

void shiftHatch(Tags& hatch, Point3 by)
{
    setTag(hatch, 30, realAt(hatch, 30) + by.z);
    int edge = 0;
    // Starting at the loop count spares the elevation point, whose x and y stand earlier. Its z
    // has been moved above.
    for (auto tag = positionOf(hatch, loopCount); tag != hatch.end(); ++tag) {
        if (tag->code == edgeStart)
            edge = intOf(*tag);
        // The second point of an ellipse is its axis.
        const bool secondPoint = edge != ellipseEdge && (tag->code == 11 || tag->code == 21);
        // Tags 43 and 44 are the base point of a pattern line, so the pattern moves along with the
        // boundary. The offsets in 45 and 46 are distances between lines and stay.
        if (secondPoint || tag->code == 10 || tag->code == 20 || tag->code == 43 || tag->code == 44)
            tag->value = realOf(*tag) + (tag->code == 10 || tag->code == 11 || tag->code == 43 ? by.x : by.y);
    }
}

} // namespace vexa::workbench
