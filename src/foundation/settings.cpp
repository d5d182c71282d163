/*
 * Reads and writes settings as text under the upper-case title, a major version and a name. The
 * typed getters share getSetting, which looks through the versions, converts the text and stores
 * the default where needed; saving uses the current version. Scrambled settings take a path of
 * their own: they are looked up under the current version alone and carry a marker that tells the
 * protected form from the digit form.
 */
#include "foundation/settings.h"

#include "foundation/product.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <cmath>

namespace vexa {
namespace {

/// It starts with no digit, which tells it from the digit form.
constexpr std::string_view protectedMarker = "protected:";

std::optional<std::string> storedText(const Context& cx, int version, std::string_view name)
{
    return cx.system.registry.GetSetting({toUpper(appTitle), std::to_string(version), name});
}

template <class T, class Convert>
T getSetting(Context& cx, std::string_view name, const T& fallback, std::string_view fallbackText,
             Convert convert)
{
    std::optional<std::string> text;
    // From 4 down to 0, stopping at the first version that has a value, so the newest one wins.
    for (int version = appMajor; version >= 0 && !text; --version)
        text = storedText(cx, version, name);

    T value = text ? convert(*text) : fallback;
    // Also true when a stored text converts to the default. A differing value found under an older
    // version is returned but not copied to the current one.
    if (value == fallback)
        KVT_REG_SaveSetting(cx, name, fallbackText);
    return value;
}

bool toFlag(const std::string& text)
{
    if (equalsIgnoreCase(text, flagText(true)) || equalsIgnoreCase(text, "True"))
        return true;
    if (equalsIgnoreCase(text, flagText(false)) || equalsIgnoreCase(text, "False"))
        return false;
    // Other texts count by their number: "0" is false, "-1" is true.
    if (const auto number = parseNumber(text))
        return *number != 0;
    throw HostError("Die gespeicherte Einstellung ist kein Wahrheitswert");
}

/// Each character is a digit m and then the 7 - m digits of its code, last digit first.
std::string fromDigitForm(std::string_view digits)
{
    const auto unreadable = [] { return HostError("Die gespeicherte Einstellung ist nicht lesbar"); };
    if (digits.find_first_not_of("0123456789") != digits.npos)
        throw unreadable();

    std::string bytes;
    while (!digits.empty()) {
        // For "556" the leading 5 gives a length of 2, and the digits 5 and 6 read backwards give
        // 65, the letter A. A leading 7, 8 or 9 gives no length and is refused, as is a length
        // that runs past the end. At most seven digits are read, so `code` cannot overflow.
        const int length = 7 - (digits.front() - '0');
        if (length < 1 || length >= std::ssize(digits))
            throw unreadable();
        int code = 0;
        for (int i = length; i > 0; --i)
            code = code * 10 + (digits[i] - '0');
        if (code > 255)
            throw unreadable();
        bytes += static_cast<char>(code);
        digits.remove_prefix(length + 1);
    }
    return fromWindows1252(bytes);
}

} // namespace

bool KVT_REG_SaveSetting(Context& cx, std::string_view name, std::string_view text)
{
    return !name.empty() && attempt([&] {
        cx.system.registry.SaveSetting({toUpper(appTitle), std::to_string(appMajor), name}, text);
    });
}

std::string KVT_REG_GetSetting(Context& cx, std::string_view name, std::string_view fallback)
{
    return getSetting(cx, name, std::string(fallback), fallback,
                      [](const std::string& text) { return text; });
}

int KVT_REG_GetSetting(Context& cx, std::string_view name, int fallback)
{
    return getSetting(cx, name, fallback, std::to_string(fallback), [&](const std::string& text) {
        // "-2.5" becomes -3, as floor rounds down rather than towards zero. A number that does not
        // fit 32 bits yields the default, which getSetting then stores.
        return toInt32(std::floor(leadingNumber(text))).value_or(fallback);
    });
}

double KVT_REG_GetSetting(Context& cx, std::string_view name, double fallback)
{
    return getSetting(cx, name, fallback, numberText(fallback, DecimalMark::Point), leadingNumber);
}

bool KVT_REG_GetFlag(Context& cx, std::string_view name, bool fallback)
{
    return getSetting(cx, name, fallback, flagText(fallback), toFlag);
}

std::string_view flagText(bool flag)
{
    return flag ? "Wahr" : "Falsch";
}

bool KVT_REG_SaveSettingScrambled(Context& cx, std::string_view name, std::string_view secret)
{
    return KVT_REG_SaveSetting(cx, name, std::string(protectedMarker) + cx.system.protection.Protect(secret));
}

std::string KVT_REG_GetSettingScrambled(Context& cx, std::string_view name, std::string_view fallback)
{
    const auto text = storedText(cx, appMajor, name);
    // A text equal to the default is stored unprotected, so it is replaced by its protected form.
    // If that fails, the default is still returned.
    if (!text || *text == fallback) {
        attempt([&] { KVT_REG_SaveSettingScrambled(cx, name, fallback); });
        return std::string(fallback);
    }
    if (text->starts_with(protectedMarker))
        return cx.system.protection.Unprotect(text->substr(protectedMarker.size()));
    return fromDigitForm(*text);
}

} // namespace vexa
