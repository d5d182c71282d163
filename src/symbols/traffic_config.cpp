/*
 * Turns the lines of a semicolon-separated file into typed configurations, picked by the letter in
 * the first field, and builds the id map and the dialog's list entries from them. Each entry ends
 * with its id in brackets, and chosenTrafficId reads that number back to find the type again.
 * Lines that fit no kind are skipped without a message.
 */
#include "symbols/traffic_config.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/tokens.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace vexa {
namespace {

class Fields {
public:
    // Text from the first apostrophe on is a remark and is cut off before the split, so a
    // description cannot contain one.
    explicit Fields(const std::string& line) : m_fields(split(line.substr(0, line.find('\'')), ";")) {}

    // The other accessors index without a check, so they may be called only once this has
    // confirmed the number of fields.
    bool isKind(std::string_view kind, std::size_t count) const
    {
        return m_fields.size() >= count && equalsIgnoreCase(text(0), kind);
    }
    std::string text(std::size_t i) const { return trim(m_fields[i]); }
    double real(std::size_t i) const { return leadingNumberEitherMark(digits(i)); }
    LayerChoice layer(std::size_t i) const
    {
        // A layer takes two fields, the name and then the colour, so callers step by two. A colour
        // that does not fit 16 bits becomes the default 7.
        return {text(i), toInt16(leadingNumber(digits(i + 1))).value_or(LayerChoice().color)};
    }
    TrafficType type() const { return {toInt32(leadingNumber(digits(1))).value_or(0), text(2), text(3)}; }

private:
    std::string digits(std::size_t i) const { return replaceAll(m_fields[i], " ", ""); }

    std::vector<std::string> m_fields;
};

std::optional<TrafficConfig> configIn(const Fields& f)
{
    // The last layer starts at field 14 and reads its colour from field 15, hence the 16 fields.
    if (f.isKind("L", 16))
        return TypeVerkehr_LineConfig{f.type(),  f.real(4), f.real(5),   f.real(6),   f.real(7),
                                      f.real(8), f.real(9), f.layer(10), f.layer(12), f.layer(14)};
    if (f.isKind("F", 16))
        return TypeVerkehr_FlaecheConfig{f.type(),   f.text(4),   f.text(5),   f.real(6),  f.real(7),
                                         f.layer(8), f.layer(10), f.layer(12), f.layer(14)};
    if (f.isKind("P", 8))
        return TypeVerkehr_PointConfig{f.type(), f.text(4), f.real(5), f.layer(6)};
    return {};
}

std::string blockNameOf(const std::string& nameOrPath)
{
    // Upper case comes first so that the extension is found however it is written: "pfeil.dwg"
    // gives "PFEIL". A name without it is kept whole.
    const std::string file = toUpper(fileNameOf(nameOrPath));
    return file.substr(0, file.find(".DWG"));
}

TrafficConfigs parseTrafficConfigs(const std::vector<std::string>& lines)
{
    TrafficConfigs configs;
    for (const std::string& line : lines) {
        if (const auto config = configIn(Fields(line))) {
            const TrafficType type = std::visit([](const TrafficType& common) { return common; }, *config);
            configs.types.emplace(type.ID, *config);
            configs.entries[config->index()].push_back(fmt::format("{} ({})", type.DescShort, type.ID));
        }
    }
    return configs;
}

std::optional<TrafficConfigs> Verkehr_ReadConfigFile(const Context& cx)
{
    std::optional<TrafficConfigs> configs;
    // If reading fails, configs stays empty, which lets Verkehr_Init tell an unreadable file from
    // one without valid types.
    attempt([&] {
        configs = parseTrafficConfigs(cx.system.files.ReadLines(addinFile(cx, "VerkehrFormats.dat")));
    });
    return configs;
}

} // namespace

std::string TypeVerkehr_FlaecheConfig::XrefBlName_Internal() const
{
    return blockNameOf(XrefBlName);
}

std::string TypeVerkehr_FlaecheConfig::DirectionBlName_Internal() const
{
    return blockNameOf(DirectionBlName);
}

TrafficConfigs Verkehr_Init(Context& cx)
{
    const auto configs = Verkehr_ReadConfigFile(cx);
    if (!configs || configs->types.empty())
        showBox(cx, BoxKind::Plain,
                fmt::format("{}\r\nVerkehrsoptionen deaktiviert",
                            configs ? "Konfigurationsdaten fuer Verkehrsdarstellung nicht gueltig, "
                                    : "Konfigurationsdatei fuer Verkehrsdarstellung nicht lesbar, "));
    return configs.value_or(TrafficConfigs());
}

std::optional<int> chosenTrafficId(const Context& cx, std::string_view list)
{
    // The last brackets, since a description may have its own.
    const auto id = parseNumber(KVT_STR_GetTokensFrom(cx.form().text(list), lastToken, "(", ")"));
    return id ? toInt16(*id) : std::nullopt;
}

} // namespace vexa
