#include "terrain_profiles/profiles/table_export.h"

#include "foundation/command_line.h"
#include "foundation/product.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/settings.h"
#include "terrain_profiles/profiles/update.h"

#include <fmt/core.h>

namespace vexa {
namespace {

using Rows = std::vector<std::string>;

Rows header()
{
    const std::string rule(61, '#');
    return {rule, "# Profilausgabe in Ascii-Datei",
            fmt::format("# Vexa Version {:02}.{:02}", appMajor, appMinor), rule};
}

/// The values are read back from the line, so that the table says what the diagram shows.
Rows tableOf(Profiles& profiles, const Ref<AcadEntity>& entity, bool twoLabelLines)
{
    const auto line = as<AcadAnyPolyline>(entity);
    if (!Profile_IsProfile(line))
        throw HostError("Selektiertes Element ist keine (updatebare) Profillinie!");
    const auto settings = ProfileEED_Read(*line);
    if (!settings)
        throw HostError("Profildaten nicht verfügbar! ");
    // Settings made for another place would turn a move of the line into other stations and heights.
    if (!Profile_LineAsDrawn(*line))
        throw HostError(
            Profile_CannotFollow(profiles, line)
                .value_or("Profillinie wurde seit dem letzten Update verändert, Export nicht moeglich!"));

    Rows rows = twoLabelLines ? Rows{"", settings->LabelA, settings->LabelB}
                              : Rows{"", settings->LabelA + ';' + settings->LabelB};
    for (const Point3 vertex : line->Coordinates()) {
        const auto distance = settings->distanceAt(vertex.x);
        const auto height = settings->heightAt(vertex.y);
        if (!distance || !height)
            throw HostError("Eine Skalierung des Profils ist 0, Export nicht moeglich!");
        rows.push_back(fixedText(settings->station(*distance), 3, DecimalMark::Point) + ';' +
                       fixedText(*height, 3, DecimalMark::Point));
    }
    return rows;
}

/// A profile as the user chose it, and by the labels that its table would show.
std::string nameOf(const Ref<AcadEntity>& entity, std::size_t chosen)
{
    const auto line = as<AcadAnyPolyline>(entity);
    const auto settings = line && line->Exists() ? ProfileEED_Read(*line) : std::nullopt;
    std::vector<std::string> labels;
    if (settings)
        for (const std::string& label : {trim(settings->LabelA), trim(settings->LabelB)})
            if (!label.empty())
                labels.push_back(label);
    return labels.empty() ? fmt::format("Profil {}", chosen)
                          : fmt::format("Profil {} ({})", chosen, join(labels, ", "));
}

} // namespace

void Profile_ExportAscii(Profiles& profiles, const Entities& lines, const std::string& path,
                         bool twoLabelLines)
{
    Context& cx = profiles.cx;
    Rows rows = header();
    std::optional<std::string> failure;
    for (std::size_t i = 0; i < lines.size() && !failure; ++i) {
        try {
            const Rows table = tableOf(profiles, lines[i], twoLabelLines);
            rows.insert(rows.end(), table.begin(), table.end());
        } catch (const HostError& error) {
            failure = nameOf(lines[i], i + 1) + ": " + error.what();
        }
    }
    // Every profile is read before the file is touched: a refused one leaves a new file empty, and a file
    // that is there as it was.
    if (failure)
        rows.clear();
    if (!(failure && cx.system.files.FileExists(path)) &&
        !attempt([&] { cx.system.files.WriteLines(path, rows); }))
        return closingMessage(cx, fmt::format("Fehler beim Öffnen der Datei ({})", path));
    if (failure)
        closingMessage(cx, *failure);
}

} // namespace vexa
