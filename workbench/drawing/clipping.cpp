/*
 * Reads and writes the outline that clips an insert, kept as a SPATIAL filter in the ACAD_FILTER
 * dictionary, which hangs from the insert's extension dictionary. setClip takes world points,
 * turns them into block coordinates and builds missing links of that chain; clipOf walks the same
 * chain back and gives no points where a link is absent.
 */
#include "workbench/drawing/clipping.h"

#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/shapes.h"

namespace vexa::workbench {
namespace {

constexpr int extensionDictionary = 360;

Transform matrixAt(std::span<const double> rows)
{
    // The twelve numbers are three rows of four, so a column takes each fourth one: numbers 3, 7
    // and 11 make the origin.
    const auto column = [&](int i) { return Point3{rows[i], rows[i + 4], rows[i + 8]}; };
    return {column(3), column(0), column(1), column(2)};
}

void addMatrix(Tags& tags, const Transform& matrix)
{
    for (const auto row : {&Point3::x, &Point3::y, &Point3::z})
        for (const Point3& column : {matrix.x, matrix.y, matrix.z, matrix.origin})
            tags.push_back({40, column.*row});
}

} // namespace

std::vector<Point3> clipOf(const Drawing& drawing, const Entity& insert)
{
    constexpr std::size_t matrixSize = 12;
    const Record* extension = drawing.record(handleAt(insert.extra, extensionDictionary));
    const Record* filter = lookUp(drawing, lookUp(drawing, extension, "ACAD_FILTER"), "SPATIAL");
    if (!filter || intAt(filter->tags, 71) == 0)
        return {};

    auto outline = allPoints(filter->tags, 10);
    // Two points are opposite corners of a rectangle: (0,0) and (4,2) become (0,0), (4,0), (4,2),
    // (0,2).
    if (outline.size() == 2)
        outline = {outline[0], {outline[1].x, outline[0].y}, outline[1], {outline[0].x, outline[1].y}};
    // Counting from the end passes over other values under code 40. Of the last two matrices the
    // first is applied.
    if (const auto numbers = allReals(filter->tags, 40); numbers.size() >= 2 * matrixSize) {
        const Transform toBlock = matrixAt(std::span(numbers).last(2 * matrixSize));
        std::ranges::transform(outline, outline.begin(), [&](Point3 point) { return toBlock(point); });
    }
    return outline;
}

void setClip(Drawing& drawing, Handle insert, const std::vector<Point3>& outline)
{
    const Entity& entity = *drawing.find(insert);
    Handle extension = handleAt(entity.extra, extensionDictionary);
    if (!drawing.record(extension))
        extension = drawing.add(Record{.name = "DICTIONARY", .tags = dictionaryTags(true), .owner = insert});

    Tags tags = {{subclassCode, "AcDbFilter"},
                 {subclassCode, "AcDbSpatialFilter"},
                 {70, static_cast<int>(outline.size())}};
    const Transform toBlock = placementOf(drawing, entity).inverse();
    for (const Point3 point : outline)
        addPoint(tags, 10, toBlock(point).plan());
    addPoint(tags, 210, worldZ);
    addPoint(tags, 11, Point3{});
    tags.insert(tags.end(), {{71, 1}, {72, 0}, {73, 0}});
    addMatrix(tags, {});
    addMatrix(tags, {});

    const Handle filters = ensureEntry(drawing, extension, "ACAD_FILTER", "DICTIONARY", dictionaryTags(true));
    // An existing filter is reused and its tags replaced as a whole, so clipping again leaves one
    // filter.
    drawing.editRecord(ensureEntry(drawing, filters, "SPATIAL", "SPATIAL_FILTER", {}),
                       [&](Record& filter) { filter.tags = std::move(tags); });
    drawing.edit(insert, [&](Entity& changed) {
        // The handle must stand between its 102 brackets, so the group is made first and setTag
        // fills it in.
        if (!findTag(changed.extra, extensionDictionary))
            changed.extra.insert(changed.extra.begin(),
                                 {{102, "{ACAD_XDICTIONARY"}, {extensionDictionary, ""}, {102, "}"}});
        setTag(changed.extra, extensionDictionary, handleText(extension));
    });
}

} // namespace vexa::workbench
