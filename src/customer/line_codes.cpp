#include "customer/line_codes.h"

#include "foundation/messages.h"
#include "foundation/tokens.h"
#include "points/collection.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr std::string_view fieldSeparator = "||";

std::string_view sortKeyOf(std::string_view entry)
{
    return entry.substr(0, entry.find(fieldSeparator));
}

void connectRuns(Points& points, const std::vector<std::string>& entries)
{
    Context& cx = points.cx;
    std::vector<Point2> pending;
    for (std::size_t i = entries.size(); i-- > 0;) {
        // The number alone does not name a point where cadastral numbers are in use.
        const auto block = as<AcadBlockReference>(
            cx.doc().HandleToObject(KVT_STR_GetToken(entries[i], lastToken, fieldSeparator)));
        if (!block) {
            showBox(cx, BoxKind::Error, "Fehler in PunktListe (IND_BRANTEL_LtgConnect)");
            return;
        }
        pending.push_back(block->InsertionPoint().plan());
        if (i > 0 && Point_GetPropertiesFromBlock(points, *block).PointLCode == "-")
            continue;
        if (pending.size() > 1)
            attempt([&] { cx.modelSpace().AddLightWeightPolyline(pending); });
        pending.clear();
    }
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
