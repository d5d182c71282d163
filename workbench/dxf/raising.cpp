/*
 * Brings what R12 says in its own way into the form that later versions use. Entities kept as tags
 * get subclass markers, and a viewport gets its view from its extended data. Dimension styles get
 * handles in place of block names. Layers and blocks are looked up in the drawing, so they must
 * have been added before.
 */
#include "workbench/dxf/raising.h"

#include "platform/text.h"

#include <array>
#include <map>

namespace vexa::workbench {
namespace {

/// Gives a dimension of R12 the subclasses that later versions demand.
void addDimensionMarkers(Tags& tags)
{
    constexpr std::array kinds = {"AcDbAlignedDimension",      "AcDbAlignedDimension",
                                  "AcDb2LineAngularDimension", "AcDbDiametricDimension",
                                  "AcDbRadialDimension",       "AcDb3PointAngularDimension",
                                  "AcDbOrdinateDimension",     "AcDbAlignedDimension"};
    // The low three bits are the kind, and the rest are flags: 33 gives 1, an aligned dimension.
    const int kind = intAt(tags, 70) & 7;
    // Moves the tags of the particular kind behind the general ones, each group in its old order,
    // and the marker goes between them. The tags 10, 13, 1, 14, 50 become 10, 1, marker, 13, 14,
    // 50.
    const auto own = std::ranges::stable_partition(tags, [](const Tag& tag) {
        const bool measuredPoint =
            tag.code < 40 && tag.code >= 13 && tag.code % 10 >= 3 && tag.code % 10 <= 6;
        return !measuredPoint && tag.code != 40 && tag.code != 50 && tag.code != 52;
    });
    tags.insert(own.begin(), {subclassCode, kinds[kind]});
    // A rotated dimension is an aligned one with a further subclass, so it gets both markers.
    if (kind == 0)
        tags.push_back({subclassCode, "AcDbRotatedDimension"});
}

void addMarkers(Tagged& shape)
{
    static const std::map<std::string, const char*> subclasses = {
        {"POINT", "AcDbPoint"},     {"SOLID", "AcDbTrace"},        {"TRACE", "AcDbTrace"},
        {"3DFACE", "AcDbFace"},     {"SHAPE", "AcDbShape"},        {"VIEWPORT", "AcDbViewport"},
        {"HATCH", "AcDbHatch"},     {"MTEXT", "AcDbMText"},        {"SPLINE", "AcDbSpline"},
        {"ELLIPSE", "AcDbEllipse"}, {"DIMENSION", "AcDbDimension"}};
    const auto found = subclasses.find(shape.type);
    // A type that is not listed stays without markers.
    if (found == subclasses.end())
        return;
    if (shape.type == "DIMENSION")
        addDimensionMarkers(shape.tags);
    shape.tags.insert(shape.tags.begin(), {subclassCode, found->second});
}

/// The record "MVIEW" lists the view's values by their positions, and then the layers frozen in it.
Tags viewTags(const Drawing& drawing, TagView view)
{
    constexpr int layerName = 1003;
    constexpr int frozenLayer = 331;
    constexpr std::pair<int, std::size_t> reals[] = {{12, 8},  {22, 9},  {13, 22}, {23, 23}, {14, 24},
                                                     {24, 25}, {15, 26}, {25, 27}, {42, 10}, {43, 11},
                                                     {44, 12}, {45, 7},  {50, 21}, {51, 6}};
    Tags tags;
    // Each pair is the code to write and the position to read, counted from the application's name
    // at 0: position 8 becomes 12, and 9 becomes 22. The highest position is 27, which the
    // caller's check of the size covers.
    for (const auto& [code, position] : reals)
        tags.push_back({code, realOf(view[position])});
    for (const auto& [code, position] : {std::pair(16, 5), std::pair(17, 4)})
        if (const auto* point = std::get_if<Point3>(&view[position].value))
            addPoint(tags, code, *point);
    tags.push_back({72, intOf(view[14])});
    // Names without a layer in the drawing are left out.
    for (const Tag& tag : view)
        if (const Record* layer =
                tag.code == layerName ? drawing.record(Table::Layer, stringOf(tag)) : nullptr)
            tags.push_back({frozenLayer, handleText(layer->handle)});
    tags.push_back({90, intOf(view[13])});
    return tags;
}

} // namespace

std::string raisedBlockName(const std::string& name)
{
    // Case does not matter: "$Model_Space" is renamed too, and any other name comes back
    // unchanged.
    const std::string upper = toUpper(name);
    if (upper == "$MODEL_SPACE" || upper == "*MODEL_SPACE")
        return std::string(modelSpaceName);
    return upper == "$PAPER_SPACE" || upper == "*PAPER_SPACE" ? std::string(paperSpaceName) : name;
}

void raiseEntity(const Drawing& drawing, Entity& entity)
{
    auto* shape = std::get_if<Tagged>(&entity.shape);
    // A marker among the tags shows that the entity has the later form already, so a second call
    // adds no second set.
    if (!shape || findTag(shape->tags, subclassCode))
        return;
    addMarkers(*shape);

    constexpr std::size_t viewSize = 28;
    const TagView view = recordOf(entity.xdata, "ACAD");
    if (shape->type == "VIEWPORT" && view.size() > viewSize && stringOf(view[1]) == "MVIEW") {
        // `view` looks into the extended data, so it must be read before the next line changes
        // that data.
        std::ranges::move(viewTags(drawing, view), std::back_inserter(shape->tags));
        mergeXData(entity.xdata, {{xcode::application, "ACAD"}});
    }
}

void raiseDimStyles(Drawing& drawing)
{
    constexpr std::pair<int, int> arrows[] = {{5, 342}, {6, 343}, {7, 344}};
    for (const Record* style : drawing.records(Table::DimStyle)) {
        for (const auto& [nameCode, pointerCode] : arrows) {
            const std::string name = textAt(style->tags, nameCode);
            const Record* own = drawing.record(Table::Block, name);
            // An arrow may be named without its underscore: where there is no block "DOT", "_DOT"
            // is tried.
            const Record* block = own ? own : drawing.record(Table::Block, '_' + name);
            drawing.editRecord(style->handle, [&, code = nameCode, pointer = pointerCode](Record& changed) {
                // The name goes even if no block was found. A style without such a name is left as
                // it is.
                std::erase_if(changed.tags, [&](const Tag& tag) { return tag.code == code; });
                if (block && !name.empty())
                    setTag(changed.tags, pointer, handleText(block->handle));
            });
        }
    }
}

} // namespace vexa::workbench
