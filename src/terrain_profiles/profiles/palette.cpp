/*
 * Describes the rows that a profile line gets in the Properties palette and checks what the user
 * enters there. Most rows are bound to an item of the settings record, while the scale numbers go
 * through a getter and a setter instead. The checks refuse an entry by throwing a HostError with a
 * German message. Profile_ShowProperties builds the rows with RowMaker and hands them to the
 * palette; the first row stores in ProfileRowsEnabled whether a profile line is selected, and the
 * others read it.
 */
#include "terrain_profiles/profiles/profiles.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/settings.h"
#include "terrain_profiles/profiles/update.h"

#include <fmt/core.h>

#include <regex>

namespace vexa {
namespace {

enum class Offered { Always, AsFactor, AsDenominator };

/// A scale of 0 would fold the diagram into a line, and one below 0 would mirror it.
void requireAboveZero(std::string_view row, double scale, std::string_view written)
{
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0))
        throw HostError(fmt::format(
            "\"{}\" ist keine gültige Zahl für {}, ein Maßstab muss größer als 0 sein", written, row));
}

/// The n of a scale 1:n, as a German user writes it: "1.000" may be a thousand as well as one.
double scaleNumberOf(std::string_view row, const Variant& entry)
{
    const std::string written = trim(textOf(entry));
    // Matches one to three digits, a point and exactly three digits. "1.000" is refused with the
    // question whether 1 or 1000 is meant, and "0.500" likewise with 0,5 or 500. "1000" and "12.5"
    // do not match and are read as they stand.
    static const std::regex grouped(R"([+-]?\d{1,3}\.\d{3})");
    if (std::regex_match(written, grouped))
        throw HostError(
            fmt::format("\"{}\" ist für {} nicht eindeutig: {} oder {}? Bitte ohne Tausenderpunkt "
                        "angeben",
                        written, row, numberText(parseEitherMark(written).value_or(0)),
                        numberText(parseEitherMark(replaceAll(written, ".", "")).value_or(0))));
    const auto number = parseEitherMark(written);
    if (!number)
        throw HostError(fmt::format("\"{}\" ist keine gültige Zahl für {}", written, row));
    requireAboveZero(row, *number, written);
    return *number;
}

/// A record that its diagram could not follow would make the export say what the diagram does not show.
void requireFollowing(Profiles& profiles, const Ref<AcadEntity>& line)
{
    if (const auto reason = Profile_CannotFollow(profiles, line))
        throw HostError(*reason);
}

// Makes rows with the common category, class and enabling rule. The lambdas bind to the Profiles
// object itself and not to this maker, which is gone by the time they are called. So the Profiles
// object must outlive the rows.
class RowMaker {
public:
    explicit RowMaker(Profiles& profiles) : m_profiles(profiles) {}

    /// The row shows the n-th item of that group code in the settings record.
    PaletteRow bound(std::string name, std::string description, int code, int occurrence,
                     Offered offered = Offered::Always) const
    {
        PaletteRow row = plain(std::move(name), std::move(description), offered);
        row.binding = {std::string(profileApplication), code, occurrence};
        row.OnSet = [&profiles = m_profiles](const Ref<AcadEntity>& line, const Variant&) {
            requireFollowing(profiles, line);
        };
        return row;
    }

    /// A factor of the diagram's size.
    PaletteRow scale(const std::string& name, std::string description, int occurrence,
                     Offered offered = Offered::Always) const
    {
        PaletteRow row = bound(name, std::move(description), xcode::real, occurrence, offered);
        // Replaces the check that bound has set, so it has to ask requireFollowing itself. An
        // entry that is no number counts as 0 and is refused.
        row.OnSet = [&profiles = m_profiles, name](const Ref<AcadEntity>& line, const Variant& value) {
            const double factor = numberOf(value).value_or(0);
            requireAboveZero(name, factor, numberText(factor));
            requireFollowing(profiles, line);
        };
        return row;
    }

    // A row without a binding: get and set convert between the settings and the n of 1:n. Both
    // checks come before set, so a refused entry leaves the settings unchanged.
    PaletteRow denominator(const std::string& name, std::string description, double (*get)(const AcadEntity&),
                           void (*set)(AcadEntity&, double)) const
    {
        PaletteRow row = plain(name, std::move(description), Offered::AsDenominator);
        // The entry is read here, as the scale number that it is.
        row.valueType = RowValueType::Text;
        row.OnGet = [get](const Ref<AcadEntity>& line) -> Variant { return get(*line); };
        row.OnSet = [&profiles = m_profiles, set, name](const Ref<AcadEntity>& line, const Variant& entry) {
            const double massstab = scaleNumberOf(name, entry);
            requireFollowing(profiles, line);
            set(*line, massstab);
        };
        return row;
    }

private:
    PaletteRow plain(std::string name, std::string description, Offered offered) const
    {
        // The configuration picks one way of showing scales. If it is on, the AsDenominator rows
        // appear, otherwise the AsFactor rows, so "X-Scale *)" and "Massstab X *)" are not enabled
        // together. The lambda runs at each query, so a changed configuration takes effect without
        // new rows.
        const auto enabled = [&profiles = m_profiles, offered](const Ref<AcadEntity>&) {
            return profiles.ProfileRowsEnabled &&
                   (offered == Offered::Always ||
                    Config_GetProfilScaleOptionsNEU(profiles.cx) == (offered == Offered::AsDenominator));
        };
        return {.category = "VexaProfil",
                .className = "AcDbPolyline",
                .displayName = std::move(name),
                .description = std::move(description),
                .OnEnabled = enabled};
    }

    Profiles& m_profiles;
};

} // namespace

void Profile_ShowProperties(Profiles& profiles)
{
    using namespace xcode;
    const std::string scaleX = "Massstab Längenausdehnung";
    const std::string scaleY = "Ueberhoehung (Massstab Hoehenausdehung)";
    const std::string labelScale = ": Skalierung der Beschriftungen (0 ... keine Beschriftung)";

    const RowMaker make(profiles);
    // The numbers count the items of one group code within the settings record, not the rows: real
    // 5 is the base height, while int16 5 switches the base block. Rows after the first may change
    // places, but their numbers must keep to the order in which the record is written.
    std::vector<PaletteRow> rows = {
        make.scale("Globale Skalierung", "Globale Skalierung des Profildiagramms", 4),
        make.bound("BasisHoehe *)", "Basishoehe des Profils im Diagramm", real, 5),
        make.scale("X-Scale *)", scaleX, 7, Offered::AsFactor),
        make.scale("Y-Scale *)", scaleY, 8, Offered::AsFactor),
        make.denominator("Massstab X *)", scaleX, ProfileEED_GetMassstabX, ProfileEED_SetMassstabX),
        make.denominator("Massstab Y *)", scaleY, ProfileEED_GetMassstabY, ProfileEED_SetMassstabY),
        make.bound("X-Achse anzeigen *)", "X-Achse anzeigen", int16, 1),
        make.bound("Y-Achse anzeigen *)", "Y-Achse anzeigen", int16, 2),
        make.bound("X-Achse Beschriftungsskalierung *)", "X-Achse/Stationierung" + labelScale, real, 11),
        make.bound("Y-Achse Beschriftungsskalierung *)", "Y-Achse/Hoehe" + labelScale, real, 12),
        make.bound("X-Skala.Distanz *)", "Abstand der Skala-Beschriftung X-Achse (0 ... keine Skala)", real,
                   9),
        make.bound("Y-Skala.Distanz *)", "Abstand der Skala-Beschriftung Y-Achse (0 ... keine Skala)", real,
                   10),
        make.bound("Profilpunkt Beschriftungsskalierung *)", "Profilpunkt" + labelScale, real, 13),
        make.bound("X-Hilfslinien anzeigen *)", "X-Hilfslinien anzeigen (Stationierung)", int16, 3),
        make.bound("Y-Hilfslinien anzeigen *)", "Y-Hilfslinien anzeigen (Hoehe)", int16, 4),
        make.bound("BasisBlock anzeigen *)", "BasisBlock anzeigen", int16, 5),
        make.bound("Beschriftung A", "Beschriftung A", text, 5),
        make.bound("Beschriftung B", "Beschriftung B", text, 6),
    };
    // This row tests the entity and keeps the answer for the rest, which saves a test for each
    // row. It must therefore be asked first; behind another row, that one would still see the
    // answer for the entity before. Its own rule can be replaced because it is offered with either
    // way of showing scales.
    rows.front().OnEnabled = [&profiles](const Ref<AcadEntity>& entity) {
        return profiles.ProfileRowsEnabled = Profile_IsProfile(entity);
    };
    profiles.ProfilePropertyEvents.activate(profiles.cx, std::move(rows));
}

} // namespace vexa
