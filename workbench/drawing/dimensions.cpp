/*
 * Builds aligned and ordinate dimensions as tags and draws the blocks that show them. Sizes come
 * from dimensionValue, which asks the dimension's own overrides first, then its style, then fixed
 * defaults. Sketch works out lines, label and measurement in its constructor without changing the
 * drawing; redrawDimension then puts these shapes into the block and writes text position and
 * measurement back. Overriding a value does not itself redraw, so redrawDimension has to follow
 * for the change to show.
 */
#include "workbench/drawing/dimensions.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "workbench/drawing/records.h"

#include <map>

namespace vexa::workbench {
namespace {

constexpr int aligned = 1;
constexpr int ordinate = 6;
// The low three bits of code 70 are the kind and the higher ones flags: 102 is 6 + 32 + 64, an
// ordinate dimension with its own block that measures x.
constexpr int kindMask = 7;
constexpr int ownsBlock = 32;
constexpr int measuresXFlag = 64;

constexpr int arrowSize = 41;
constexpr int extensionGap = 42;
constexpr int extensionOvershoot = 44;
constexpr int noFirstExtension = 75;
constexpr int noSecondExtension = 76;
constexpr int tickSize = 142;
constexpr int lengthFactor = 144;
constexpr int textGap = 147;
constexpr int decimals = 271;
constexpr int decimalMark = 278;

Tagged dimension(int flags, Point3 definition, Point3 textPosition, const std::string& style)
{
    // The block name stays empty until redrawDimension fills it in. The 42 tag below is needed
    // from the start, because the measurement is written back just where that tag exists.
    Tagged shape{"DIMENSION", {{subclassCode, "AcDbDimension"}, {2, ""}}};
    addPoint(shape.tags, 10, definition);
    addPoint(shape.tags, 11, textPosition);
    shape.tags.insert(shape.tags.end(), {{70, flags | ownsBlock}, {71, 5}, {42, 0.0}, {3, style}});
    return shape;
}

void addMeasuredPoints(Tagged& shape, const char* subclass, Point3 first, Point3 second)
{
    shape.tags.push_back({subclassCode, subclass});
    addPoint(shape.tags, 13, first);
    addPoint(shape.tags, 14, second);
}

/// Where the value of an override stands in the "ACAD" record, which holds codes and values in turn.
std::optional<std::size_t> overridePosition(TagView record, int code)
{
    // Application name, "DSTYLE" and an opening brace come first, so the first code is at 3 and
    // its value at 4. The closing brace has no partner and is never read as a code.
    constexpr std::size_t firstPair = 3;
    for (std::size_t i = firstPair; textAt(record, xcode::text) == "DSTYLE" && i + 1 < record.size(); i += 2)
        if (record[i].code == xcode::int16 && intOf(record[i]) == code)
            return i + 1;
    return {};
}

/// Collects what a dimension's block shows.
class Sketch {
public:
    Sketch(const Drawing& drawing, const Entity& dimension)
        : m_drawing(drawing), m_dimension(dimension), m_tags(*dimension.tagsOf("DIMENSION"))
    {
        // Whatever is not aligned is drawn as an ordinate dimension, so other kinds must be kept
        // out before, as redrawDimension does.
        if ((intAt(m_tags, 70) & kindMask) == aligned)
            drawAligned();
        else
            drawOrdinate();
    }

    std::vector<Shape> shapes;
    Point3 textPosition;
    double measurement = 0;

private:
    double value(int code) const { return dimensionValue(m_drawing, m_dimension, code); }
    double size(int code) const
    {
        // A scale of 0 or less counts as 1. At scale 50 an arrow of 2.5 is drawn 125 long.
        return value(code) * (value(dimvar::scale) > 0 ? value(dimvar::scale) : 1);
    }

    std::string label() const
    {
        const auto mark = value(decimalMark) == ',' ? DecimalMark::Comma : DecimalMark::Point;
        const int places = toInt16(std::clamp(value(decimals), 0.0, 8.0)).value_or(0);
        const std::string number = fixedText(measurement * value(lengthFactor), places, mark);
        const std::string own = textAt(m_tags, 1);
        // A text of its own replaces the number, with "<>" standing for it: "ca. <>" and 3.50 give
        // "ca. 3.50".
        return own.empty() ? number : replaceAll(own, "<>", number);
    }

    static Point3 readable(Point3 along)
    {
        // Turns a direction so that text along it reads from left to right, or upwards where it is
        // vertical: (0,-1) becomes (0,1). The margin keeps rounding errors from flipping an almost
        // vertical text.
        return along.x < -1e-9 || (along.x < 1e-9 && along.y < 0) ? along * -1 : along;
    }

    void addLabel(Point3 middle, Point3 along)
    {
        textPosition = middle;
        shapes.emplace_back(Text{.horizontal = 1,
                                 .vertical = 2,
                                 .position = middle,
                                 .alignment = middle,
                                 .height = size(dimvar::textHeight),
                                 .rotation = normalized(angleOf(along)) / degree,
                                 .text = label()});
    }

    void addEnd(Point3 measured, Point3 tip, Point3 inwards, bool withExtension)
    {
        const Point3 outwards = unit(tip - measured);
        // Where the tip is no further away than the gap, the extension line would run backwards
        // and is left out. With a gap of 0.625, an overshoot of 1.25 and a distance of 10 it runs
        // from 0.625 to 11.25.
        if (withExtension && planDistance(measured, tip) > size(extensionGap) + tolerance)
            shapes.emplace_back(
                Line{measured + outwards * size(extensionGap), tip + outwards * size(extensionOvershoot)});

        if (size(tickSize) > 0) {
            // A tick size above 0 replaces the arrow by a slash at 45 degrees through the tip.
            const Point3 slash = (inwards + leftOf(inwards)) * (size(tickSize) / 2);
            shapes.emplace_back(Line{tip - slash, tip + slash});
            return;
        }
        // Two strokes form an open arrow. At size 3 each ends 3 inwards and 0.5 to its side.
        for (const double side : {-1, 1})
            shapes.emplace_back(Line{tip, tip + (inwards + leftOf(inwards) * (side / 6)) * size(arrowSize)});
    }

    void drawAligned()
    {
        const Point3 first = pointAt(m_tags, 13);
        const Point3 second = pointAt(m_tags, 14);
        const Point3 along = unit(flat(second - first));
        // Just the part across the measured line counts, so the definition point may lie anywhere
        // along the dimension line. For (0,0) to (10,0) and the point (4,3) the offset is (0,3).
        const Point3 aside = leftOf(along) * dot(leftOf(along), pointAt(m_tags, 10) - second);
        measurement = planDistance(first, second);

        shapes.emplace_back(Line{first + aside, second + aside});
        addEnd(first, first + aside, along, value(noFirstExtension) == 0);
        addEnd(second, second + aside, along * -1, value(noSecondExtension) == 0);
        // The label is placed by its middle, so half its height is added to the gap: 0.625 + 1.25
        // = 1.875 with the defaults. The gap may be negative, hence its absolute value.
        const double lift = std::abs(size(textGap)) + size(dimvar::textHeight) / 2;
        addLabel((first + second) * 0.5 + aside + leftOf(readable(along)) * lift, readable(along));
    }

    void drawOrdinate()
    {
        // Code 51 holds the negated angle of the x axis, as ordinateDimension writes it, so the
        // sign is turned back here.
        const Point3 xAxis = direction(-realAt(m_tags, 51) * degree);
        const bool measuresX = intAt(m_tags, 70) & measuresXFlag;
        const Point3 feature = pointAt(m_tags, 13);
        const Point3 leaderEnd = pointAt(m_tags, 14);
        // The distance from the system's origin along the measured axis: for the origin (0,0) and
        // the feature (5,2) in an unrotated system this is 5 for x and 2 for y.
        measurement = std::abs(dot(feature - pointAt(m_tags, 10), measuresX ? xAxis : leftOf(xAxis)));

        // The figure is upright in its own system, so a running measure has its foot towards the base.
        const Point3 writing = measuresX ? leftOf(xAxis) : xAxis;
        Point3 outwards = writing;
        // A leader drawn the other way takes tick and label to its own side, while the label keeps
        // its reading direction.
        if (dot(outwards, leaderEnd - feature) < -tolerance)
            outwards = outwards * -1;
        const Point3 tick = outwards * (size(tickSize) / 2);
        shapes.emplace_back(Line{feature - tick, leaderEnd + tick});
        // An estimate of 0.76 text heights per character, halved: five characters of height 2.5
        // give 4.75.
        const double halfWidth =
            0.38 * size(dimvar::textHeight) * static_cast<double>(characterCount(label()));
        addLabel(leaderEnd + tick + outwards * (std::abs(size(textGap)) + halfWidth), writing);
    }

    const Drawing& m_drawing;
    const Entity& m_dimension;
    const Tags& m_tags;
};

} // namespace

std::string currentDimStyle(const Drawing& drawing)
{
    const Record* style =
        drawing.record(Table::DimStyle, textAt(drawing.tags(Table::Header, "$DIMSTYLE"), 2));
    // Falls back to "Standard" where the header names no style that the drawing has.
    return style ? style->name : "Standard";
}

Tagged alignedDimension(Point3 first, Point3 second, Point3 textPosition, const std::string& style)
{
    // The definition point is the second point moved across the line until it is level with the
    // text: for (0,0), (10,0) and a text at (5,4) it is (10,4).
    const Point3 across = leftOf(unit(flat(second - first)));
    Tagged shape =
        dimension(aligned, second + across * dot(across, textPosition - second), textPosition, style);
    // Some programs measure along this angle even where the dimension is aligned.
    addMeasuredPoints(shape, "AcDbAlignedDimension", first, second);
    shape.tags.push_back({50, normalized(angleOf(second - first)) / degree});
    return shape;
}

Tagged ordinateDimension(const Transform& system, Point3 feature, Point3 leaderEnd, bool measuresX,
                         const std::string& style)
{
    Tagged shape = dimension(ordinate | (measuresX ? measuresXFlag : 0), system.origin, leaderEnd, style);
    // The angle belongs to the common part of the dimension, so it must come before
    // addMeasuredPoints opens the next subclass.
    shape.tags.push_back({51, normalized(-angleOf(system.x)) / degree});
    addMeasuredPoints(shape, "AcDbOrdinateDimension", feature, leaderEnd);
    return shape;
}

double dimensionValue(const Drawing& drawing, const Entity& dimension, int code)
{
    static const std::map<int, double> defaults = {
        {dimvar::scale, 1},        {arrowSize, 2.5},  {extensionGap, 0.625}, {extensionOvershoot, 1.25},
        {dimvar::textHeight, 2.5}, {lengthFactor, 1}, {textGap, 0.625},      {decimals, 2}};
    const TagView overrides = recordOf(dimension.xdata, "ACAD");
    if (const auto position = overridePosition(overrides, code))
        return realOf(overrides[*position]);
    const TagView style = drawing.tags(Table::DimStyle, textAt(*dimension.tagsOf("DIMENSION"), 3));
    // A code without a default gives 0, so there is no tick and no extension line is suppressed
    // unless style or override says so.
    return realAt(style, code, defaults.contains(code) ? defaults.at(code) : 0);
}

void overrideDimensionValue(Drawing& drawing, Handle dimension, int code, double value)
{
    constexpr int brace = 1002;
    const TagView old = recordOf(drawing.find(dimension)->xdata, "ACAD");
    // Changes are made in a copy, since the view shows data that setXData is about to replace.
    XData record(old.begin(), old.end());
    if (record.size() < 4 || textAt(record, xcode::text) != "DSTYLE")
        record = {{xcode::application, "ACAD"}, {xcode::text, "DSTYLE"}, {brace, "{"}, {brace, "}"}};
    if (const auto position = overridePosition(record, code))
        record[*position] = {xcode::real, value};
    else
        record.insert(record.begin() + 3, {{xcode::int16, code}, {xcode::real, value}});
    // A new pair went in right behind the opening brace, at the place where overridePosition
    // starts to look.
    drawing.setXData(dimension, record);
}

const Record* dimensionBlock(const Drawing& drawing, const Entity& entity)
{
    const Tags* tags = entity.tagsOf("DIMENSION");
    const Record* block = tags ? drawing.record(Table::Block, textAt(*tags, 2)) : nullptr;
    // A dimension that names model or paper space counts as having no block. Otherwise
    // redrawDimension would erase the contents of that space.
    return block && !isSpace(*block) ? block : nullptr;
}

const Record* ownDimensionBlock(const Drawing& drawing, const Entity& entity)
{
    const Record* block = dimensionBlock(drawing, entity);
    const bool own =
        block && block->name.starts_with('*') && intAt(*entity.tagsOf("DIMENSION"), 70) & ownsBlock;
    return own ? block : nullptr;
}

void redrawDimension(Drawing& drawing, Handle dimension)
{
    const Entity& entity = *drawing.find(dimension);
    const int kind = intAt(*entity.tagsOf("DIMENSION"), 70) & kindMask;
    // Other kinds cannot be drawn here and keep the block they came with.
    if (kind != aligned && kind != ordinate)
        return;

    const Sketch sketch(drawing, entity);
    const Record* block = dimensionBlock(drawing, entity);
    if (!block)
        block = &addBlock(drawing, anonymousBlockName(drawing, "*D"));
    for (const Entity* part : drawing.entities(block->handle))
        drawing.erase(part->handle);
    // Parts coloured by block take the colour of the dimension that shows them.
    for (const Shape& shape : sketch.shapes)
        drawing.add(Entity{.owner = block->handle, .color = acByBlock, .shape = shape});

    drawing.edit(dimension, [&](Entity& changed) {
        Tags& tags = std::get<Tagged>(changed.shape).tags;
        setTag(tags, 2, block->name);
        setPoint(tags, 11, sketch.textPosition);
        if (findTag(tags, 42))
            setTag(tags, 42, sketch.measurement);
    });
}

} // namespace vexa::workbench
