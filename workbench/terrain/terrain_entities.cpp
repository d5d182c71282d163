/*
 * Puts faces, contours and contour labels into the drawing, and erases contours and labels again.
 * Each shape goes in through addOn, which first creates its layer if the drawing lacks it.
 * Contours and labels also get a mark in their extended data that holds their height. Erasing
 * finds them by this mark and not by their layer, so whatever is to disappear with the contours
 * must bear it.
 */
#include "workbench/terrain/terrain_entities.h"

#include "platform/numbers.h"
#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"

namespace vexa::workbench {
namespace {

struct TerrainLayer {
    const char* name;
    int color;
    // In hundredths of a millimetre, as DXF group 370 has it: 35 is 0.35 mm.
    int lineweight;
};

constexpr int brown = 34;
constexpr TerrainLayer faceLayer{"DGM_Flaechen", 8, 13};
constexpr TerrainLayer contourLayer{"DGM_Schichtlinien", brown, 13};
constexpr TerrainLayer indexContourLayer{"DGM_Hauptschichtlinien", brown, 35};
constexpr TerrainLayer labelLayer{"DGM_Beschriftung", brown, 18};

/// A layer that the drawing has keeps its looks.
Handle addOn(Drawing& drawing, const TerrainLayer& layer, Shape shape)
{
    if (!drawing.record(Table::Layer, layer.name)) {
        drawing.editRecord(addLayer(drawing, layer.name).handle, [&](Record& added) {
            setTag(added.tags, 62, layer.color);
            setTag(added.tags, 370, layer.lineweight);
        });
    }
    return drawing.add(Entity{.owner = drawing.modelSpace(), .layer = layer.name, .shape = std::move(shape)});
}

void markAsContour(Drawing& drawing, Handle handle, double level)
{
    drawing.setXData(handle, {{xcode::application, std::string(contourApplication)}, {xcode::real, level}});
}

/// Two millimetres on the plan, at the scale that the drawing states.
double labelHeight(const Drawing& drawing)
{
    const double scale =
        realAt(recordOf(drawing.record(drawing.modelSpace())->xdata, "VexaDWG"), xcode::real);
    // A scale of 500 gives texts 1 unit high. Without a positive scale they are 2 units high, as
    // at 1000.
    return 2 * (scale > 0 ? scale / 1000 : 1);
}

/// The direction of a line in which texts across it are read from below or from the right.
Point3 upwardsAlong(Point3 line)
{
    // The result points between 10 and 190 degrees, so a text at right angles to it runs between
    // -80 and 100. A line that points down at 270 is turned to 90, and its texts lie level.
    return dot(line, direction(100 * degree)) < 0 ? line * -1 : line;
}

/// It stands on the contour, turned as that runs over the length of the text. The labels of one line all
/// stand on the same side, or neighbours would run into each other.
Text labelAt(const Curve& contour, Point3 crossing, Point3 upwards, double height)
{
    const double station = contour.nearest(crossing, true).distance;
    const auto pointAt = [&](double distance) {
        return *contour.pointAt(std::clamp(distance, 0.0, contour.length()));
    };
    // At a height of 2 the chord spans 6 units of the contour, or less where an end of the contour
    // stops it.
    const Point3 chord = pointAt(station + 1.5 * height) - pointAt(station - 1.5 * height);
    const double angle = angleOf(dot(leftOf(chord), upwards) < 0 ? chord * -1 : chord);
    return {.horizontal = 1,
            .vertical = 1,
            .position = crossing,
            .alignment = crossing,
            .height = height,
            .rotation = normalized(angle) / degree,
            .text = numberText(crossing.z, DecimalMark::Point)};
}

} // namespace

void drawFaces(Drawing& drawing, const std::vector<Face>& faces)
{
    for (const auto& [first, second, third] : faces)
        addOn(drawing, faceLayer, faceShape(first, second, third));
}

void drawContours(Drawing& drawing, const std::vector<Contour>& contours, double interval)
{
    for (const Contour& contour : contours) {
        const double level = contour.front().z;
        // Rounding absorbs the error of the division. At an interval of 0.2, level 3 is step 15
        // and counts as an index contour, while 3.2 is step 16 and does not.
        const bool isIndex = std::fmod(std::round(level / interval), 5) == 0;
        markAsContour(drawing,
                      addOn(drawing, isIndex ? indexContourLayer : contourLayer, contourShape(contour)),
                      level);
    }
}

std::size_t labelContours(Drawing& drawing, Point3 start, Point3 end)
{
    const Curve line({{start, end}}, false);
    const double height = labelHeight(drawing);
    std::size_t count = 0;
    for (const auto& [entity, extent] : drawing.near(line.extent())) {
        // Contours that are not shown get no label; a null curve yields no crossings below.
        const auto contour =
            isContour(*entity) && isShown(drawing, *entity) ? drawing.curve(*entity) : nullptr;
        for (const Point3 crossing :
             contour ? intersections(*contour, false, line, false) : std::vector<Point3>()) {
            markAsContour(
                drawing,
                addOn(drawing, labelLayer, labelAt(*contour, crossing, upwardsAlong(end - start), height)),
                crossing.z);
            ++count;
        }
    }
    return count;
}

std::size_t eraseContours(Drawing& drawing)
{
    std::size_t count = 0;
    for (const Entity* entity : drawing.withApplication(contourApplication)) {
        if (!isLocked(drawing, *entity)) {
            // Labels bear the mark too and are erased here, but only contours are counted.
            count += isContour(*entity) ? 1 : 0;
            drawing.erase(entity->handle);
        }
    }
    return count;
}

} // namespace vexa::workbench
