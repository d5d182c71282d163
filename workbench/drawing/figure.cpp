/*
 * Turns an entity into a figure of strokes, labels, dots, fills and placed blocks, and measures
 * its extent from that figure. `figureOf` chooses the builder by shape. Blocks are not expanded
 * but placed by handle. `extentOf` asks `Drawing::blockExtent` for their size, which in turn calls
 * `extentOf` for the parts of the block, so nested blocks are measured by mutual recursion that
 * ends at the drawing's kept extents.
 */
#include "workbench/drawing/figure.h"

#include "platform/text.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/plain_text.h"
#include "workbench/drawing/records.h"

#include <array>

namespace vexa::workbench {
namespace {

constexpr double characterWidth = 0.78;
constexpr int obliqueCode = 51;

/// In capital heights, close to what the painter's font needs.
double roughWidth(const std::string& text)
{
    constexpr std::u32string_view narrow = U" !(),-./:;Ifijlrt";
    constexpr std::u32string_view wide = U"MWmw%";
    double width = 0;
    for (const char32_t character : toCharacters(text)) {
        const bool capital =
            (character >= 'A' && character <= 'Z') || (character >= U'À' && character <= U'Ü');
        // The narrow and wide lists are asked before the test for capitals, because I, M and W are
        // capitals too. "MIT" gives 1.25 + 0.42 + 1.03 = 2.7.
        width += narrow.find(character) != narrow.npos ? 0.42
                 : wide.find(character) != wide.npos   ? 1.25
                 : capital                             ? 1.03
                                                       : 0.81;
    }
    return width;
}

Stroke strokeThrough(const std::vector<Point3>& points, bool closed)
{
    return {std::make_shared<const Curve>(Curve::through(points, closed))};
}

Transform textFrame(Point3 anchor, double angle, double width, double height)
{
    // Labels are laid out in units of their own height. With a height of 5 and a width factor of
    // 0.8, one unit along is 4 and one unit up is 5.
    return {anchor, direction(angle) * width, leftOf(direction(angle)) * height};
}

void addText(Figure& figure, const Entity& entity, const Text& text)
{
    // A definition shows its tag, unless it is constant and so shows its text.
    const bool isDefinition = text.kind == Text::Kind::Definition && !(text.flags & Text::constantFlag);
    const std::string& shown = isDefinition ? text.tag : text.text;
    if (shown.empty() || !(text.height > 0) ||
        (text.kind == Text::Kind::Attribute && text.flags & Text::invisibleFlag))
        return;

    const double width = text.height * (text.widthFactor > 0 ? text.widthFactor : 1);
    const Point3 span = text.alignment - text.position;
    // Fitted text runs from `position` to `alignment`, and that line replaces the stored rotation.
    const double angle = text.isFitted() ? angleOf(span) : text.rotation * degree;
    Transform frame = textFrame(text.anchor(), angle, width, text.height);
    // Slants the text by leaning the up axis along the baseline: at 45 degrees and height 2 it
    // leans by 2. The axis along the baseline keeps its length.
    frame.y =
        frame.y + direction(angle) * (text.height * std::tan(realAt(entity.extra, obliqueCode) * degree));
    // The shares say which point of the text lies on the anchor, so right-aligned text has 1
    // along. Masking with 3 keeps the index within the four values whatever number was read. The
    // fitted width is in frame units: a span of 30 at height 5 and factor 1 gives 6.
    figure.labels.push_back(
        {.text = plainText(shown),
         .frame = Transform::objectSystem(entity.normal) * frame,
         .alongShare = text.horizontal == 2                           ? 1
                       : text.horizontal == 1 || text.horizontal == 4 ? 0.5
                                                                      : 0,
         .upShare = text.horizontal == 4 ? 0.5 : std::array{0.0, -0.3, 0.5, 1.0}[text.vertical & 3],
         .fittedWidth = text.isFitted() ? norm(span) / width : 0});
}

void addMText(Figure& figure, TagView all)
{
    // Tags from the first group 101 on are left out, so that they are not mistaken for the text's
    // own content or values.
    const TagView tags(all.begin(), std::ranges::find(all, 101, &Tag::code));
    std::string content;
    for (const Tag& tag : tags)
        if (tag.code == 3 || tag.code == 1)
            content += stringOf(tag);
    const double height = realAt(tags, 40);
    if (!(height > 0))
        return;

    // Turns the box width into a number of characters per line: 78 wide at height 10 gives 78 /
    // 7.8 = 10.
    const auto lines = plainLines(content, realAt(tags, 41) / (height * characterWidth));
    // Counted from zero, the attachment splits into a row and a column: 5 becomes 4, which is row
    // 1 and column 1, the middle of both.
    const int attachment = std::clamp(intAt(tags, 71, 1), 1, 9) - 1;
    const double angle = findTag(tags, 11) ? angleOf(pointAt(tags, 11)) : realAt(tags, 50) * degree;
    const double pitch = 5.0 / 3 * realAt(tags, 44, 1);
    const double total = 1 + pitch * (static_cast<double>(lines.size()) - 1);
    const int row = attachment / 3;
    // For three lines at the default spacing the pitch is 1.67 and the total 4.33. The first line
    // then starts at 1 for top, -1.17 for middle and -3.33 for bottom attachment. In the last case
    // the third line arrives at 0, with its baseline on the anchor.
    double down = 1 - total * row / 2;
    for (const std::string& line : lines) {
        figure.labels.push_back(
            {line, textFrame(pointAt(tags, 10), angle, height, height), attachment % 3 / 2.0, down});
        down += pitch;
    }
}

void addFill(Figure& figure, HatchFill fill, const Transform& system)
{
    for (auto& loop : fill.loops)
        for (Point3& point : loop)
            point = system(point);
    // Base points are transformed as points, but offsets and directions as vectors, without the
    // origin. The angle is measured again from the turned direction: where the system flips X, 30
    // degrees becomes 150.
    for (PatternLine& line : fill.pattern)
        line = {angleOf(system.vector(direction(line.angle))), system(line.base), system.vector(line.offset),
                line.dashes};
    std::erase_if(fill.loops, [](const auto& loop) { return loop.empty(); });
    figure.fills.push_back(std::move(fill));
}

void addTagged(Figure& figure, const Drawing& drawing, const Tagged& shape)
{
    const Tags& tags = shape.tags;
    const Transform system = Transform::objectSystem(pointAt(tags, 210, worldZ));
    // A corner that is absent falls back to the third, so a three-cornered shape closes on itself.
    const auto corner = [&](int i) { return pointAt(tags, 10 + i, pointAt(tags, 12)); };
    if (shape.type == "POINT") {
        figure.dots.push_back(pointAt(tags, 10));
    } else if (shape.type == "MTEXT") {
        addMText(figure, tags);
    } else if (shape.type == "HATCH") {
        addFill(figure, fillOf(tags), system);
    } else if (shape.type == "SOLID" || shape.type == "TRACE") {
        // The last two corners are swapped because these shapes store them crosswise. (0,0),
        // (1,0), (0,1), (1,1) becomes a square this way, where the stored order would cross
        // itself.
        addFill(figure, {{{corner(0), corner(1), corner(3), corner(2)}}}, system);
    } else if (shape.type == "3DFACE") {
        figure.strokes.push_back(strokeThrough({corner(0), corner(1), corner(2), corner(3)}, true));
    } else if (shape.type == "LEADER" && findTag(tags, 10)) {
        figure.strokes.push_back(strokeThrough(allPoints(tags, 10), false));
    } else if (shape.type.ends_with("DIMENSION")) {
        // A dimension that names a space as its block shows nothing, as it would otherwise draw
        // the space it may stand in.
        if (const Record* block = drawing.record(Table::Block, textAt(tags, 2)); block && !isSpace(*block))
            figure.blocks.push_back({block->handle});
    }
}

void addInsert(Figure& figure, const Drawing& drawing, const Entity& entity, const Insert& insert)
{
    const Record* block = drawing.record(Table::Block, insert.block);
    if (!block)
        return;
    constexpr int mostRows = 100;
    const Placement first{block->handle, placementOf(drawing, entity), clipOf(drawing, entity)};
    // The grid turns with the insert but is not scaled, so the spacings count in drawing units
    // whatever the insert's scale.
    const Transform grid =
        Transform::objectSystem(entity.normal) * Transform::rotation(insert.rotation * degree);
    // Counts are held between 1 and 100, so a missing or zero count still gives one copy and a
    // huge one at most 10,000 in all. Three columns and two rows give six placements, alike but
    // for their origin.
    for (int column = 0; column < std::clamp(intAt(entity.extra, 70), 1, mostRows); ++column) {
        for (int row = 0; row < std::clamp(intAt(entity.extra, 71), 1, mostRows); ++row) {
            const Point3 step{column * realAt(entity.extra, 44), row * realAt(entity.extra, 45)};
            figure.blocks.push_back(first);
            figure.blocks.back().transform.origin = first.transform.origin + grid.vector(step);
        }
    }
}

/// A band along the segment whose width changes evenly.
HatchFill taper(const Segment& segment, double startWidth, double endWidth)
{
    const int steps = segment.isArc() ? 32 : 1;
    // One side fills the list from the front and the other from the back, so the points form a
    // single ring. A straight segment from (0,0) to (10,0) widening from 2 to 4 gives (0,1),
    // (10,2), (10,-2), (0,-1).
    std::vector<Point3> outline(2 * steps + 2);
    for (int i = 0; i <= steps; ++i) {
        const double fraction = 1.0 * i / steps;
        const Point3 aside =
            leftOf(segment.tangentAt(fraction)) * (std::lerp(startWidth, endWidth, fraction) / 2);
        outline[i] = segment.at(fraction) + aside;
        outline[2 * steps + 1 - i] = segment.at(fraction) - aside;
    }
    return {{outline}};
}

void addCurve(Figure& figure, const Entity& entity, const std::shared_ptr<const Curve>& curve)
{
    const auto* polyline = entity.as<Polyline>();
    if (!polyline || !polyline->isPlanar())
        return figure.strokes.push_back({curve});

    const auto widths = [&](const Vertex& vertex) {
        // A vertex with either width set uses its own pair, even if one of them is 0. Otherwise
        // the polyline's width holds at both ends.
        return vertex.startWidth > 0 || vertex.endWidth > 0 ? std::pair(vertex.startWidth, vertex.endWidth)
                                                            : std::pair(polyline->width, polyline->width);
    };
    const auto& segments = curve->segments();
    // Only vertices that begin a segment count. An open polyline of five vertices has four
    // segments, and the width stored at its last vertex must not make it look uneven.
    const auto starts =
        std::span(polyline->vertices).first(std::min(segments.size(), polyline->vertices.size()));
    const double width = widths(starts.front()).first;
    const bool even =
        std::ranges::all_of(starts, [&](const Vertex& v) { return widths(v) == std::pair(width, width); });
    // With one width throughout, the stroke carries it. Otherwise the stroke has width 0 and each
    // segment with a width gets its own tapered fill.
    figure.strokes.push_back({curve, even ? width : 0});
    for (std::size_t i = 0; !even && i < starts.size(); ++i)
        if (const auto [start, end] = widths(starts[i]); start > 0 || end > 0)
            figure.fills.push_back(taper(segments[i], start, end));
}

Extent extentOfPoints(const std::vector<Point3>& points)
{
    Extent extent;
    for (const Point3 point : points)
        extent.add(point);
    return extent;
}

} // namespace

Extent Label::roughExtent() const
{
    const double width = fittedWidth > 0 ? fittedWidth : roughWidth(text);
    // Leaves room for 0.25 below the baseline and 1.1 above it. A centred label 4 wide on its
    // baseline spans -2 to 2 and -0.25 to 1.1.
    return {{-alongShare * width, -upShare - 0.25}, {(1 - alongShare) * width, 1.1 - upShare}};
}

Figure figureOf(const Drawing& drawing, const Entity& entity)
{
    Figure figure;
    // Curves are tried before tagged shapes, so a tagged entity that yields a curve is stroked,
    // and the others are drawn by their type. A shape that fits no case leaves the figure empty.
    if (const auto* text = entity.as<Text>())
        addText(figure, entity, *text);
    else if (const auto* insert = entity.as<Insert>())
        addInsert(figure, drawing, entity, *insert);
    else if (const auto curve = drawing.curve(entity))
        addCurve(figure, entity, curve);
    else if (const auto* tagged = entity.as<Tagged>())
        addTagged(figure, drawing, *tagged);
    return figure;
}

bool isPartOfBlock(const Entity& entity)
{
    const auto* text = entity.as<Text>();
    // The flags are compared as a whole, so a definition that is constant and also invisible, with
    // flags 3, is left out like a variable one.
    const bool variable = text && text->kind == Text::Kind::Definition && text->flags != Text::constantFlag;
    return entity.visible && !variable &&
           !(entity.tagsOf("POINT") && equalsIgnoreCase(entity.layer, "Defpoints"));
}

std::vector<const Entity*> attributesOf(const Drawing& drawing, const Entity& entity)
{
    std::vector<const Entity*> attributes;
    if (const auto* insert = entity.as<Insert>())
        for (const Handle handle : insert->attributes)
            if (const Entity* attribute = drawing.find(handle))
                attributes.push_back(attribute);
    return attributes;
}

Extent extentOf(const Drawing& drawing, const Entity& entity)
{
    // A line is measured from its ends directly, without building a curve.
    if (const auto* line = entity.as<Line>())
        return Extent::of(line->start, line->end);

    const Figure figure = figureOf(drawing, entity);
    Extent extent = extentOfPoints(figure.dots);
    // The width lies half on either side of the curve, hence the growth by half of it.
    for (const Stroke& stroke : figure.strokes)
        extent.add(stroke.curve->extent().grown(stroke.width / 2));
    for (const Label& label : figure.labels)
        extent.add(label.frame(label.roughExtent()));
    for (const HatchFill& fill : figure.fills)
        for (const auto& loop : fill.loops)
            extent.add(extentOfPoints(loop));
    for (const Placement& placed : figure.blocks)
        extent.add(placed.transform(placed.clip.empty() ? drawing.blockExtent(placed.block)
                                                        : extentOfPoints(placed.clip)));

    // An insert whose block is missing or empty still gets an extent, at its insertion point.
    if (const auto* insert = entity.as<Insert>(); insert && extent.empty())
        extent.add(insert->position);
    // Attributes are entities of their own and not in the insert's figure, so they are added
    // separately.
    for (const Entity* attribute : attributesOf(drawing, entity))
        if (attribute->visible)
            extent.add(extentOf(drawing, *attribute));
    return extent;
}

} // namespace vexa::workbench
