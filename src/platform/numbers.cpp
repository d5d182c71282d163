/*
 * Converts numbers to text and back with one fixed syntax. Reading ends in scan, which knows only
 * the decimal point, so callers that accept a comma replace it first. Writing likewise puts the
 * chosen mark in last. The Variant functions at the end build on these conversions.
 */
#include "platform/numbers.h"

#include "platform/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vexa {
namespace {

struct Scanned {
    double value;
    bool wholeText;
};

std::optional<Scanned> scan(std::string_view text)
{
    // from_chars takes no leading plus. "+-5" keeps its plus and therefore fails instead of being
    // read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which must not pass as numbers.
    if (error != std::errc() || !std::isfinite(value))
        return {};
    return Scanned{value, end == text.data() + text.size()};
}

std::string withMark(std::string text, DecimalMark mark)
{
    std::ranges::replace(text, '.', static_cast<char>(mark));
    return text;
}

template <class Integer>
std::optional<int> rounded(double value)
{
    const double whole = std::nearbyint(value);
    // NaN fails both comparisons and gives nothing. The test follows the rounding, so 32767.5
    // becomes 32768 and does not fit 16 bits.
    if (whole >= std::numeric_limits<Integer>::min() && whole <= std::numeric_limits<Integer>::max())
        return static_cast<int>(whole);
    return {};
}

/// Adds 1 to a number held as decimal digits.
void increment(std::string& digits)
{
    // Trailing nines turn to zeros and carry: "199" becomes "200", and "99" grows to "100".
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == digits.rend())
        digits.insert(0, 1, '1');
    else
        ++*digit;
}

/// A whole number of units of 10^-from, held as decimal digits, becomes one of units of 10^-to, a half going
/// away from zero.
void roundTo(std::string& digits, int from, int to)
{
    if (to >= from) {
        digits.append(to - from, '0');
        return;
    }
    const auto dropped = static_cast<std::size_t>(from - to);
    // Padding lets the first dropped digit be read for small numbers. The result may be empty,
    // which stands for zero; increment turns that into "1".
    if (digits.size() < dropped)
        digits.insert(0, dropped - digits.size(), '0');
    const bool roundUp = digits[digits.size() - dropped] >= '5';
    digits.resize(digits.size() - dropped);
    if (roundUp)
        increment(digits);
}

} // namespace

std::optional<double> parseNumber(std::string_view text, DecimalMark mark)
{
    if (contains(text, mark == DecimalMark::Comma ? "." : ","))
        return {};
    return parseEitherMark(text);
}

std::optional<double> parseEitherMark(std::string_view text)
{
    std::string number = trim(text);
    std::ranges::replace(number, ',', '.');
    const auto scanned = scan(number);
    // "1.234,5" becomes "1.234.5", where the scan stops at the second point, so it is refused.
    return scanned && scanned->wholeText ? std::optional(scanned->value) : std::nullopt;
}

double leadingNumber(std::string_view text)
{
    // Text of blanks alone gives npos, which the minimum limits to the text's length.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    const auto scanned = scan(text);
    return scanned ? scanned->value : 0;
}

double leadingNumberEitherMark(std::string_view text)
{
    return leadingNumber(replaceAll(text, ",", "."));
}

std::optional<int> toInt16(double value)
{
    return rounded<std::int16_t>(value);
}

std::optional<int> toInt32(double value)
{
    return rounded<std::int32_t>(value);
}

std::string numberText(double value, DecimalMark mark)
{
    // Negative zero compares equal to 0 too, so no "-0" is written.
    return value == 0 ? "0" : withMark(fmt::format("{:.15G}", value), mark);
}

std::string fixedText(double value, int decimals, DecimalMark mark)
{
    if (!std::isfinite(value))
        return numberText(value, mark);
    decimals = std::max(decimals, 0);

    // Rounding the 15 digits that people read, not the binary fraction, takes 2.675 to 2.68. A measure taken
    // between national coordinates is some 1e-10 off the decimal that was surveyed, so it is first rounded to
    // the micrometre, far below any survey's precision: 12.345 m is written the same anywhere.
    constexpr int micrometres = 6;
    const std::string scientific = fmt::format("{:.14e}", std::abs(value));
    // For 2.675 the text is "2.67500000000000e+00": 15 digits around the point, the exponent from
    // index 17. The digits count units of 10^-14, and two decimals leave "268".
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, 14);
    const int places = 14 - std::stoi(scientific.substr(17));
    roundTo(digits, places, std::max(decimals, micrometres));
    roundTo(digits, std::max(decimals, micrometres), decimals);

    // Tested after rounding: -0.004 with two decimals has no digit left but zeros and loses its
    // sign.
    const bool negative = value < 0 && digits.find_first_not_of('0') != digits.npos;
    // Keeps a digit before the mark: 0.05 with two decimals arrives as "5" and becomes "005", then
    // "0,05".
    if (std::ssize(digits) <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - decimals, 1, static_cast<char>(mark));
    return negative ? "-" + digits : digits;
}

std::string exactText(double value)
{
    // Without an exponent the smallest doubles need over 320 characters. The error code is not
    // looked at, so the buffer must hold the longest.
    std::array<char, 350> buffer;
    const auto end = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed).ptr;
    const std::string text(buffer.begin(), end);
    return contains(text, ".") ? text : text + ".0";
}

std::optional<double> numberOf(const Variant& value)
{
    if (const auto* integer = std::get_if<int>(&value))
        return *integer;
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* text = std::get_if<std::string>(&value))
        return parseEitherMark(*text);
    // An empty value or a point ends here.
    return {};
}

std::optional<int> integerOf(const Variant& value)
{
    const auto number = numberOf(value);
    return number ? toInt32(*number) : std::nullopt;
}

std::string textOf(const Variant& value)
{
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    const auto number = numberOf(value);
    return number ? numberText(*number) : "";
}

} // namespace vexa
