#include "customer/line_codes.h"

#include "foundation/messages.h"
#include "foundation/tokens.h"
#include "points/collection.h"

#include <algorithm>
#include <map>

namespace vexa {
namespace {

constexpr std::string_view fieldSeparator = "||";

std::string_view sortKeyOf(std::string_view entry)
{
    return entry.substr(0, entry.find(fieldSeparator));
}

void addLine(Context& cx, std::vector<Point2>& vertices)
{
    if (vertices.size() > 1)
        attempt([&] { cx.modelSpace().AddLightWeightPolyline(vertices); });
    vertices.clear();
}

/// Each cadastral community's points are walked on their own, since communities may share numbers.
void connectRuns(Points& points, const std::vector<std::string>& entries)
{
    Context& cx = points.cx;
    std::map<std::string, std::vector<Point2>> pending;
    for (std::size_t i = entries.size(); i-- > 0;) {
        // The number alone does not name a point where cadastral numbers are in use.
        const auto block = as<AcadBlockReference>(
            cx.doc().HandleToObject(KVT_STR_GetToken(entries[i], lastToken, fieldSeparator)));
        if (!block) {
            showBox(cx, BoxKind::Error, "Fehler in PunktListe (IND_BRANTEL_LtgConnect)");
            return;
        }
        const TypeVexaPoint point = Point_GetPropertiesFromBlock(points, *block);
        auto& run = pending[trim(point.PointKGNumber)];
        run.push_back(block->InsertionPoint().plan());
        if (point.PointLCode != "-")
            addLine(cx, run);
    }
    // The first point of a community closes its run, whatever its code.
    for (auto& [community, run] : pending)
        addLine(cx, run);
}

} // namespace

void IND_BRANTEL_LtgConnect(Points& points, const PointListBox& pointList)
{
    if (points.cx.doc().ActiveLayer()->Lock()) {
        showBox(points.cx, BoxKind::Notice, "Aktueller Layer gesperrt");
        return;
    }

    std::vector<std::string> entries;
    Point_GetPointCollection(points, {.sortList = &entries});
    std::ranges::stable_sort(entries, {}, sortKeyOf);
    pointList(entries);

    // A point without a number follows no other.
    std::erase_if(entries, [](const std::string& entry) { return sortKeyOf(entry).empty(); });
    connectRuns(points, entries);
}

} // namespace vexa
