/*
 * Builds label texts from templates. labelText splits a tag at "$", expandedPart and fieldText
 * look up the value of each field, and numbers go on to pictureText, which rounds first and then
 * fits the digits into the whole and fraction halves of the picture. QuerProfil_FormatLabel reads
 * a field syntax of its own but ends in pictureText too, so a change there shows in both kinds of
 * label.
 */
#include "terrain_profiles/profiles/label_text.h"

#include "foundation/tokens.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace vexa {
namespace {

bool isPlace(char c)
{
    return c == '0' || c == '#';
}

std::size_t placesIn(std::string_view picture)
{
    return static_cast<std::size_t>(std::ranges::count_if(picture, isPlace));
}

/// Fills the places from the right; the leftmost takes all the digits that remain.
std::string wholePart(std::string digits, std::string_view picture)
{
    // Places from the first "0" on must show a digit, so zeros fill them up: "0+000" with 50
    // becomes "0050" and then "0+050". A value of 0 loses all its digits on the next line, so "#"
    // alone shows nothing for it.
    const std::size_t shown = placesIn(picture.substr(std::min(picture.find('0'), picture.size())));
    digits.erase(0, digits.find_first_not_of('0'));
    digits.insert(0, shown - std::min(shown, digits.size()), '0');

    const bool grouped = placesIn(picture) > 0 && contains(picture, ",");
    std::string reversed;
    std::size_t written = 0;
    const auto writeUpTo = [&](std::size_t count) {
        for (; written < std::min(count, digits.size()); ++written) {
            if (grouped && written > 0 && written % 3 == 0)
                reversed += '.';
            reversed += digits[digits.size() - 1 - written];
        }
    };
    std::size_t placesLeft = placesIn(picture);
    if (placesLeft == 0)
        writeUpTo(digits.size());
    // The picture is read backwards and the result turned round at the end. "0+000" with 12345
    // gives "12+345". "#,##0" with 1234567 gives "1.234.567": the points follow the count of
    // digits, not the position of the comma.
    for (const char c : std::views::reverse(picture)) {
        if (isPlace(c))
            writeUpTo(--placesLeft == 0 ? digits.size() : written + 1);
        else if (c != ',' || !grouped)
            reversed += c;
    }
    return {reversed.rbegin(), reversed.rend()};
}

/// With its decimal comma, where it has a digit.
std::string fractionPart(std::string_view digits, std::string_view picture)
{
    // Both searches give 0 where they find nothing.
    const std::size_t shown =
        std::max(digits.find_last_not_of('0') + 1, placesIn(picture.substr(0, picture.rfind('0') + 1)));
    // By "0.0##", 1.5 arrives as the digits "500", of which one is significant and one is
    // demanded, so ",5" remains. By "0.##" a whole number loses the comma as well.
    std::string text = shown > 0 ? "," : "";
    std::size_t written = 0;
    for (const char c : picture) {
        if (!isPlace(c))
            text += c;
        else if (written < shown)
            text += digits[written++];
    }
    return text;
}

std::optional<std::string> fieldText(std::string_view name, std::string_view picture,
                                     const LabelValues& values)
{
    const auto number = [&](std::optional<double> value) {
        return value ? std::optional(pictureText(*value, picture)) : std::nullopt;
    };
    if (name == "HOEHE")
        return number(values.height);
    if (name == "STATION")
        return number(values.station);
    if (name == "SCALEX")
        return number(values.scaleX);
    if (name == "SCALEY")
        return number(values.scaleY);
    if (name == "PROFBEZA")
        return values.labelA;
    if (name == "PROFBEZB")
        return values.labelB;
    if (name != "PNR" || !values.pointNumber)
        return {};
    // A point number is text. Only one that parses as a number goes through the picture, any other
    // is shown as written.
    const auto numeric = picture.empty() ? std::nullopt : parseNumber(*values.pointNumber);
    return numeric ? number(numeric) : values.pointNumber;
}

std::string expandedPart(const std::string& part, const LabelValues& values)
{
    const auto pieces = split(part, ";");
    if (pieces.size() == 1)
        return part;
    // A height of 12.5 turns "HOEHE;0.00; m" into "12,50 m". Without a value, or under an unknown
    // name, the whole part vanishes. Further semicolons belong to the suffix.
    const auto text = fieldText(toUpper(trim(pieces[0])), pieces[1], values);
    return text ? *text + join({pieces.begin() + 2, pieces.end()}, ";") : "";
}

} // namespace

std::string pictureText(double value, std::string_view picture)
{
    if (picture.empty() || !std::isfinite(value))
        return numberText(value);
    if (placesIn(picture) == 0)
        return std::string(picture);

    const std::size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view fraction = picture.substr(std::min(point + 1, picture.size()));
    // Rounded before the split, so that a carry reaches the whole part: 9.996 by "0.00" gives
    // "10,00".
    const std::string rounded = fixedText(value, static_cast<int>(placesIn(fraction)));
    const bool negative = rounded.starts_with('-');
    // The added comma provides a second piece where the picture asks for no decimals.
    const auto digits = split(rounded.substr(negative ? 1 : 0) + ',', ",");
    return (negative ? "-" : "") + wholePart(digits[0], picture.substr(0, point)) +
           fractionPart(digits[1], fraction);
}

std::string labelText(std::string_view tag, const LabelValues& values)
{
    std::string text;
    for (const std::string& part : split(tag, "$"))
        text += expandedPart(part, values);
    return text;
}

void Profile_SetLabelAttributes(const AcadBlockReference& label, const LabelValues& values)
{
    for (const auto& attribute : label.GetAttributes())
        attempt([&] { attribute->SetTextString(labelText(attribute->TagString(), values)); });
}

std::string QuerProfil_FormatLabel(std::string_view label, double station)
{
    std::string text;
    // A comma in the picture is the decimal mark here: "=STATION;0,00" with 12.5 gives "12,50",
    // and thousands cannot be grouped. Fields of another name are dropped.
    for (const std::string& part : split(label, "$")) {
        if (!part.starts_with('='))
            text += part;
        else if (toUpper(trim(KVT_STR_GetToken(part.substr(1), 0, ";"))) == "STATION")
            text += pictureText(station, replaceAll(trim(KVT_STR_GetToken(part, 1, ";")), ",", "."));
    }
    return text;
}

} // namespace vexa
