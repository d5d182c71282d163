/*
 * Runs the point tools as dialogues on the host's command line, reading and changing the blocks of
 * the drawing. The tools for all points first fill the shared `PointCollection` and then work
 * through it, by handle where the blocks themselves must change. The others ask for single blocks
 * or numbers until the input ends. New numbers and heights go through `Point_AttributeValue`,
 * which is also told the matching item of the point's record.
 */
#include "points/tools.h"

#include "foundation/configuration.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/scopes.h"
#include "platform/numbers.h"
#include "points/catalogue.h"
#include "points/collection.h"
#include "points/point_data.h"

#include <fmt/core.h>

namespace vexa {
namespace {

constexpr double leastHeight = 0.000001;

// Each handle is looked up in the drawing again, and one that no longer gives a block is passed
// over. An action that throws ends the work on its own block only.
void forEachCollected(Points& points, const std::function<void(AcadBlockReference&)>& action)
{
    for (const TypeVexaPoint& point : points.PointCollection)
        if (const auto block = as<AcadBlockReference>(points.cx.doc().HandleToObject(point.AcadHandle)))
            attempt([&] { action(*block); });
}

Ref<AcadBlockReference> pickPoint(const Points& points, std::string_view prompt)
{
    return asSurveyPoint(points, points.cx.utility().GetEntity(prompt));
}

// A number kept in the configuration is taken without asking. The result is empty only where the
// prompt returns nothing.
std::optional<NumberPreset> firstNumber(Context& cx)
{
    if (const std::string preset = Config_GetPointVorgabePNr(cx); !preset.empty())
        return NumberPreset::of(preset);
    const auto typed = cx.utility().GetString("\rErste Punktnummer: ", true);
    return typed ? std::optional(NumberPreset{trim(*typed)}) : std::nullopt;
}

double weightedHeight(const std::vector<Point3>& bases, Point3 target)
{
    double sum = 0;
    double weights = 0;
    for (const Point3 base : bases) {
        // The lower limit keeps a target that lies on a base point from dividing by zero; that
        // base then outweighs the rest. Heights 10 at distance 1 and 20 at distance 3 give (10 +
        // 6.667) / (1 + 0.333) = 12.5.
        const double distance = std::max(Geom_Distance2D(base, target), 1e-7);
        sum += base.z / distance;
        weights += 1 / distance;
    }
    return sum / weights;
}

Ref<AcadEntity> addLine(Context& cx, const std::vector<Point3>& vertices, LineKind kind)
{
    if (vertices.size() < 2)
        return nullptr;
    if (kind == LineKind::Spatial)
        return cx.modelSpace().Add3DPoly(vertices);
    return cx.modelSpace().AddLightWeightPolyline(inPlan(vertices));
}

void drawThroughSingleNumbers(Points& points, const std::string& first, LineKind kind)
{
    Context& cx = points.cx;
    if (!Point_GetPointCollection(points))
        return;
    std::vector<Point3> vertices;
    // An unknown first number is no error: the line then begins at the first later number that is
    // found.
    if (const TypeVexaPoint* point = points.PointCollection.find(trim(first)))
        vertices.push_back(point->position());

    Ref<AcadEntity> line;
    for (std::string number;
         !(number = trim(cx.utility().GetString("\rzu Punktnummer: ", false).value_or(""))).empty();) {
        const TypeVexaPoint* point = points.PointCollection.find(number);
        if (!point) {
            cx.utility().Prompt(fmt::format("\rPunkt '{}' nicht gefunden\r\n", number));
            continue;
        }
        vertices.push_back(point->position());
        // Each round draws the whole line again from all vertices, so the guard must get the
        // previous, shorter line before `line` is overwritten. In the first round it gets null.
        const TemporaryEntity shorter(line);
        line = addLine(cx, vertices, kind);
    }
}

} // namespace

void createTerrainPoints(Points& points)
{
    if (!Point_GetPointCollection(points, {.heightOnly = true}))
        return;
    int count = 0;
    // A height within a millionth of zero counts as none, and so does a missing one. Points that
    // the host refuses are left out of the count.
    for (const TypeVexaPoint& point : points.PointCollection)
        if (std::abs(point.Z.value_or(0)) > leastHeight &&
            attempt([&] { points.cx.modelSpace().AddPoint(point.position()); }))
            ++count;
    showBox(points.cx, BoxKind::Notice, fmt::format("{} Punkte erzeugt", count));
}

void bringBlocksToFront(Context& cx)
{
    // Without blocks the command would end at once, and its last input be taken for another.
    if (SelSet_SelectByType(*SelSet_GetOrCreate(cx, "Vexa_Point"), "INSERT") > 0)
        cx.doc().SendCommand("_draworder\r(ssget \"X\" '((0 . \"INSERT\")))\r\r_F\r");
}

void setElevationsFromHeights(Points& points)
{
    Point_GetPointCollection(points);
    forEachCollected(points, [&](AcadBlockReference& block) {
        const Point3 position = block.InsertionPoint();
        // A block without an exact height keeps its elevation.
        if (const auto height = exactHeight(points, block))
            block.SetInsertionPoint({position.x, position.y, *height});
    });
}

void renumberPoints(Points& points)
{
    Context& cx = points.cx;
    auto preset = firstNumber(cx);
    if (!preset)
        return;
    // Gives the block the current number and then moves the preset on. If writing throws, the
    // preset stays, and the next block gets the same number.
    const auto giveNumber = [&](AcadBlockReference& block) {
        Point_AttributeValue(points, block, "PNR", {.newValue = preset->number, .item = pointItem::number});
        if (!preset->kgNumber.empty())
            Point_AttributeValue(points, block, "KGNR",
                                 {.newValue = preset->kgNumber, .item = pointItem::kgNumber});
        preset = preset->next();
    };

    cx.utility().InitializeUserInput(AcadUtility::anyInput, "Einzel Mehrfach");
    const std::string mode =
        toUpper(cx.utility().GetKeyword("\rPunkte definieren über [Einzel zeigen/Mehrfach]: ").value_or(""));
    // Collected without their numbers, the points that share one get a new one, too.
    if (mode == "MEHRFACH" && Point_GetPointCollection(points, {.heightOnly = true})) {
        forEachCollected(points, giveNumber);
        // Saved once after the whole run, whereas picking saves after each block, so that the next
        // run continues there even if the picking breaks off.
        Config_SetPointVorgabePNr(cx, preset->text());
    }
    // In any mode but "EINZEL" the block is null at once and the loop does not run.
    while (const auto block = mode == "EINZEL" ? pickPoint(points, "\rPunktBlock zeigen : ") : nullptr) {
        giveNumber(*block);
        Config_SetPointVorgabePNr(cx, preset->text());
    }
}

void interpolateHeights(Points& points)
{
    Context& cx = points.cx;
    std::vector<Point3> bases;
    // A picked point without a usable height is ignored and the picking goes on; a pick that gives
    // no survey point ends it.
    while (const auto block = pickPoint(points, "\rBasispunkt zeigen: "))
        if (const double height =
                leadingNumberEitherMark(Point_AttributeValue(points, *block, "HOEHE").value);
            std::abs(height) > leastHeight)
            bases.push_back({block->InsertionPoint().x, block->InsertionPoint().y, height});
    if (bases.size() < 2)
        return cx.utility().Prompt(
            "\r\nZu wenig oder keine Basispunkte fuer Interpolation angegeben\r\nBefehl: ");

    const auto onPlane = [&](Point3 target) {
        return KVT_MATH_ZfromPlane(bases[0], bases[1], bases[2], target.plan());
    };
    // The trial at the origin shows whether the three points yield a plane at all. If it throws,
    // or if there are two or more than three bases, the weighted mean is used. The count is tested
    // first because `onPlane` reads three elements.
    const bool plane = bases.size() == 3 && attempt([&] { onPlane({}); });
    cx.utility().Prompt(plane ? "\r\nHoehenberechnung aus Ebene definiert durch angegebene Basispunkte..."
                              : "\nHoehenberechnung ueber Hoehe/Distanz zu Basispunkten...");

    // Picking nothing ends the tool quietly, while picking something other than a survey point
    // ends it with a message.
    while (const auto entity = cx.utility().GetEntity("\rInterpolationspunkt zeigen: ")) {
        const auto block = asSurveyPoint(points, entity);
        if (!block)
            return cx.utility().Prompt("\nKein Vexa-Punkt angegeben\r\nBefehl: ");
        const Point3 target = block->InsertionPoint();
        Point_AttributeValue(
            points, *block, "HOEHE",
            {.newValue = plane ? onPlane(target) : weightedHeight(bases, target), .item = pointItem::height});
    }
}

void Lines_DrawByPointNumbers(Points& points, LineKind kind)
{
    AcadUtility& utility = points.cx.utility();
    const auto first = utility.GetString("\rLinie von Punktnummer: ", true);
    const auto second = first ? utility.GetString("\rzu Punktnummer [Einzelpunkte]: ", false) : std::nullopt;
    if (!second)
        return;
    // The keyword is found in any letter case and anywhere in the answer; any other answer is the
    // last number of the range.
    if (contains(toUpper(*second), "EINZELPUNKTE"))
        return drawThroughSingleNumbers(points, *first, kind);

    std::vector<Point3> vertices;
    for (const TypeVexaPoint& point : Point_GetCollectionFromTo(points, *first, *second))
        vertices.push_back(point.position());
    addLine(points.cx, vertices, kind);
}

} // namespace vexa
