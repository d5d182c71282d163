#include "symbols/palette.h"

#include "symbols/records.h"

namespace vexa {
namespace {

PaletteRow symbolRow(std::string name, std::string description, int code, int occurrence)
{
    return {.category = "VexaSig",
            .className = "AcDbEntity",
            .displayName = std::move(name),
            .description = std::move(description),
            .binding = {{symbolApplication, code, occurrence}},
            .OnEnabled = [](const Ref<AcadEntity>& entity) { return Sig_IsSignatureElement(*entity); }};
}

} // namespace

void VexaSigProps_Activate(Symbols& symbols)
{
    PaletteRow type = symbolRow("Signaturtyp", "Der Typ der gewaehlten Signatur", xcode::text, 2);
    type.readOnly = true;
    type.enumeration = {{"Boeschung", "VexaBoesch"},
                        {"Mauer", "VexaMauer"},
                        {"Zaun", "VexaZaun"},
                        {"Verkehr-Linie", "VexaVerkehrLinie"},
                        {"Verkehr-Flaeche", "VexaVerkehrFlaeche"}};
    const PaletteRow option = symbolRow(
        "Signaturtyp-Option *)",
        "Mit diesen Optionen stellen Sie unterschiedliche Darstellungsformen fuer die Signatur ein (z.b. "
        "Boeschungsart 0...senkrecht kurz/1...gedreht kurz/2...senkrecht bis Grenze/3...gedreht bis "
        "Grenze/4...gedreht(Variante2) kurz/5...gedreht(Variante2) bis Grenze",
        xcode::int16, 1);
    const PaletteRow distance = symbolRow(
        "Signatur-Abstand *)", "Hier koennen Sie den Abstand der Signaturelemente angeben", xcode::real, 1);
    symbols.SigPropertyEvents.activate(symbols.cx, {type, option, distance});
}

} // namespace vexa
