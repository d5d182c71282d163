#include "terrain_profiles/profiles/profiles.h"

#include "foundation/configuration.h"
#include "platform/numbers.h"
#include "terrain_profiles/profiles/settings.h"
#include "terrain_profiles/profiles/update.h"

namespace vexa {
namespace {

enum class Offered { Always, AsFactor, AsDenominator };

/// A record that its diagram could not follow would make the export say what the diagram does not show.
void requireFollowing(Profiles& profiles, const Ref<AcadEntity>& line)
{
    if (const auto reason = Profile_CannotFollow(profiles, line))
        throw HostError(*reason);
}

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

    PaletteRow denominator(std::string name, std::string description, double (*get)(const AcadEntity&),
                           void (*set)(AcadEntity&, double)) const
    {
        PaletteRow row = plain(std::move(name), std::move(description), Offered::AsDenominator);
        row.valueType = RowValueType::Real;
        row.OnGet = [get](const Ref<AcadEntity>& line) -> Variant { return get(*line); };
        row.OnSet = [&profiles = m_profiles, set](const Ref<AcadEntity>& line, const Variant& entry) {
            requireFollowing(profiles, line);
            const double massstab = numberOf(entry).value_or(0);
            set(*line, massstab > 0 ? massstab : 1);
        };
        return row;
    }

private:
    PaletteRow plain(std::string name, std::string description, Offered offered) const
    {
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
    std::vector<PaletteRow> rows = {
        make.bound("Globale Skalierung", "Globale Skalierung des Profildiagramms", real, 4),
        make.bound("BasisHoehe *)", "Basishoehe des Profils im Diagramm", real, 5),
        make.bound("X-Scale *)", scaleX, real, 7, Offered::AsFactor),
        make.bound("Y-Scale *)", scaleY, real, 8, Offered::AsFactor),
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
    rows.front().OnEnabled = [&profiles](const Ref<AcadEntity>& entity) {
        return profiles.ProfileRowsEnabled = Profile_IsProfile(entity);
    };
    profiles.ProfilePropertyEvents.activate(profiles.cx, std::move(rows));
}

} // namespace vexa
