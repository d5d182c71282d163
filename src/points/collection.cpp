/*
 * Collects the survey points of the drawing under their numbers and steps through ranges of such
 * numbers. Point_GetPointCollection empties the shared PointCollection and has collect fill it
 * from a selection of block references. The first point met under a number keeps the key, and
 * later ones are reported and left out. Point_GetCollectionFromTo rebuilds the collection the same
 * way and then looks up one counted number after the other. Pointers into the collection therefore
 * do not outlast the next call.
 */
#include "points/collection.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/messages.h"
#include "foundation/tokens.h"
#include "platform/numbers.h"
#include "points/catalogue.h"
#include "points/writer.h"

#include <fmt/core.h>

namespace vexa {
namespace {

// The attributes and the record supply the numbers and heights, the block itself supplies
// position, layer, rotation and scale. The X factor stands for the scale of the whole symbol.
TypeVexaPoint pointOf(const Points& points, AcadBlockReference& block, const CollectOptions& options)
{
    TypeVexaPoint point =
        Point_GetPropertiesFromBlock(points, block, {options.heightOnly, options.heightFromXData});
    const Point3 position = block.InsertionPoint();
    point.X = position.x;
    point.Y = position.y;
    point.PointCode = block.Name();
    point.PointLayer = block.Layer();
    point.PointRotation = block.Rotation();
    point.PointScale = Scale_ToPlanscale(points.cx, block.ScaleFactors().x);
    point.AcadHandle = block.Handle();
    point.AcadObjectID = block.ObjectID();
    return point;
}

/// Returns the keys that were taken, each followed by a comma.
std::string collect(Points& points, const CollectOptions& options)
{
    Context& cx = points.cx;
    const Progress progress(cx, "Getting PointCollection");
    const auto set = SelSet_GetOrCreate(cx, "KVT_VexaPoints");
    SelSet_SelectByType(*set, "INSERT", options.from);

    // Without this setting the community's number stays out of the key, and 122 in two communities
    // counts as a duplicate.
    const bool withKgNumber = Config_GetPointKGNrUsed(cx);
    std::string duplicates;
    for (const auto& entity : set->Items()) {
        progress.step();
        const auto block = asSurveyPoint(points, entity);
        // A block with a successor has been replaced by a change of code. Taking it too would
        // count the point twice.
        if (!block || successorOf(points, block->ObjectID()))
            continue;
        TypeVexaPoint point = pointOf(points, *block, options);
        // Has to come before the point is moved into the collection, and before the check for
        // duplicates, as the list shows those as well.
        if (options.sortList)
            options.sortList->push_back(sortListEntry(point));

        const NumberPreset key{trim(point.PointNumber), withKgNumber ? trim(point.PointKGNumber) : ""};
        // Points without a number cannot clash and cannot be found by key, but they do belong to
        // the collection.
        if (key.number.empty()) {
            points.PointCollection.addWithoutKey(std::move(point));
        } else if (!points.PointCollection.add(key.text(), std::move(point))) {
            // The first duplicate is announced at once; the complete list follows from the caller
            // when the selection is through.
            if (duplicates.empty() && !options.silent)
                showBox(cx, BoxKind::Error, "Doppelte Punktnummern vorhanden (" + key.text() + ")");
            duplicates += key.text() + ',';
        }
    }
    return duplicates;
}

} // namespace

bool Point_GetPointCollection(Points& points, const CollectOptions& options)
{
    points.PointCollection.clear();
    if (options.sortList)
        options.sortList->clear();
    if (const std::string duplicates = collect(points, options); !duplicates.empty() && !options.silent)
        showBox(points.cx, BoxKind::Error, "Doppelte Punktnummern gefunden: \r\n" + duplicates);
    return !points.PointCollection.empty();
}

// A number counts as numeric only if writing its value gives the same text again. "12" is padded
// with zeros to 15 places, whereas "007" would come back as "7" and so is sorted as text.
std::string sortListEntry(const TypeVexaPoint& point)
{
    const std::string number = toUpper(trim(point.PointNumber));
    const auto value = parseNumber(number);
    const bool numeric = value && numberText(*value) == number;
    return fmt::format("{}||{}||{}", numeric ? fmt::format("{:0>15}", number) : number, number,
                       point.AcadHandle);
}

// Cuts off the nines at the end, raises the digit before them and puts zeros in their place: "A19"
// becomes "A1", "A2", "A20". Where no digit is left to raise, a 1 is added: "99" gives "100", "AB"
// gives "AB1".
std::string Point_NextNumber(std::string number)
{
    // With nothing but nines, or an empty text, this is npos, and adding 1 wraps it to 0.
    const std::size_t last = number.find_last_not_of('9');
    const std::size_t nines = number.size() - (last + 1);
    number.resize(last + 1);
    if (!number.empty() && number.back() >= '0' && number.back() < '9')
        ++number.back();
    else
        number += '1';
    return number.append(nines, '0');
}

// Counts from the first number up to the last, which must match in the form of the key, community
// included. If counting never meets it, the loop ends when the user answers No.
std::vector<TypeVexaPoint> Point_GetCollectionFromTo(Points& points, const std::string& from,
                                                     const std::string& to)
{
    constexpr int longestGap = 1000;
    std::vector<TypeVexaPoint> range;
    if (!Point_GetPointCollection(points))
        return range;

    int misses = 0;
    for (NumberPreset current = NumberPreset::of(from);; current = current.next()) {
        const TypeVexaPoint* point = points.PointCollection.find(current.text());
        if (point)
            range.push_back(*point);
        // Counts misses in a row; a hit, or the user's wish to go on, starts the count again. The
        // question comes at the 1001st miss.
        misses = point ? 0 : misses + 1;
        if (misses > longestGap) {
            const auto question = fmt::format(
                "Bis Punkt {} keinen weiteren passenden Wert gefunden,\r\nfortsetzen?", current.number);
            if (showBox(points.cx, BoxKind::Question, question, BoxButtons::YesNo) == BoxAnswer::No)
                return range;
            misses = 0;
        }
        if (equalsIgnoreCase(current.text(), trim(to)))
            return range;
    }
}

NumberPreset NumberPreset::of(std::string_view text)
{
    const std::string whole = trim(text);
    return {KVT_STR_GetToken(whole, 0, "@"), KVT_STR_GetToken(whole, 1, "@")};
}

} // namespace vexa
