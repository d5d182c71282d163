/*
 * Turns handles into hexadecimal text and back, and reads and writes tag values by their code. The
 * readers fall back on a default instead of failing, and the setters change the first match or
 * append. Extended data is handled in records, each running from an application's name up to the
 * next name.
 */
#include "workbench/drawing/tags.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace vexa::workbench {
namespace {

bool opensRecord(const Tag& tag)
{
    return tag.code == xcode::application;
}

} // namespace

std::string handleText(Handle handle)
{
    return fmt::format("{:X}", handle);
}

Handle parseHandle(std::string_view text)
{
    constexpr std::size_t mostDigits = 16;
    // The value of each hexadecimal digit, and 16 for every other byte.
    static constexpr auto values = [] {
        std::array<std::uint8_t, 256> digits{};
        std::ranges::fill(digits, 16);
        for (int digit = 0; digit < 16; ++digit) {
            digits["0123456789ABCDEF"[digit]] = static_cast<std::uint8_t>(digit);
            digits["0123456789abcdef"[digit]] = static_cast<std::uint8_t>(digit);
        }
        return digits;
    }();
    if (!text.empty() && text.size() <= mostDigits) {
        Handle handle = 0;
        for (const char character : text) {
            // Through `unsigned char`, as a plain `char` can be negative and would index before
            // the table.
            const std::uint8_t digit = values[static_cast<unsigned char>(character)];
            if (digit == 16)
                return 0;
            // Each digit adds four bits: "1F" gives 1, then 1 * 16 + 15 = 31. At most 16 digits
            // come here, which just fill the 64 bits.
            handle = handle << 4 | digit;
        }
        return handle;
    }
    // More digits, of which the first are zeros.
    Handle handle = 0;
    // The whole text has to be read: an empty one, other characters after the digits or a value
    // beyond 64 bits give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle, 16);
    return error == std::errc() && end == text.data() + text.size() ? handle : 0;
}

// Most tags hold what their code calls for, which needs no converting.

double realOf(const Tag& tag)
{
    const auto* real = std::get_if<double>(&tag.value);
    return real ? *real : numberOf(tag.value).value_or(0);
}

int intOf(const Tag& tag)
{
    const auto* whole = std::get_if<int>(&tag.value);
    return whole ? *whole : integerOf(tag.value).value_or(0);
}

const std::string& stringOf(const Tag& tag)
{
    static const std::string none;
    const auto* text = std::get_if<std::string>(&tag.value);
    return text ? *text : none;
}

const Tag* findTag(TagView tags, int code)
{
    const auto found = std::ranges::find(tags, code, &Tag::code);
    return found == tags.end() ? nullptr : &*found;
}

double realAt(TagView tags, int code, double fallback)
{
    const Tag* tag = findTag(tags, code);
    return tag ? realOf(*tag) : fallback;
}

int intAt(TagView tags, int code, int fallback)
{
    const Tag* tag = findTag(tags, code);
    return tag ? intOf(*tag) : fallback;
}

std::string textAt(TagView tags, int code)
{
    const Tag* tag = findTag(tags, code);
    return tag ? stringOf(*tag) : "";
}

Handle handleAt(TagView tags, int code)
{
    return parseHandle(textAt(tags, code));
}

Point3 pointAt(TagView tags, int code, Point3 fallback)
{
    if (!findTag(tags, code))
        return fallback;
    // For code 10 these are the tags 10, 20 and 30. A missing y or z reads as 0; `fallback` serves
    // only where x is missing.
    return {realAt(tags, code), realAt(tags, code + 10), realAt(tags, code + 20)};
}

std::vector<double> allReals(TagView tags, int code)
{
    std::vector<double> values;
    for (const Tag& tag : tags)
        if (tag.code == code)
            values.push_back(realOf(tag));
    return values;
}

std::vector<Point3> allPoints(TagView tags, int code)
{
    std::vector<Point3> points;
    // Each point sees three tags at most, so that one without z does not borrow a later one: in
    // 10, 20, 10, 20, 30 the first point gets z = 0.
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i].code == code)
            points.push_back(pointAt(tags.subspan(i, std::min<std::size_t>(3, tags.size() - i)), code));
    return points;
}

void setTag(Tags& tags, int code, Variant value)
{
    if (const auto found = std::ranges::find(tags, code, &Tag::code); found != tags.end())
        found->value = std::move(value);
    else
        tags.push_back({code, std::move(value)});
}

void setPoint(Tags& tags, int code, Point3 point)
{
    // Asked before x is set, which would make a new point look like one without z. A point that
    // has no z tag stays so, and the given z is dropped.
    const bool planOnly = findTag(tags, code) && !findTag(tags, code + 20);
    setTag(tags, code, point.x);
    setTag(tags, code + 10, point.y);
    if (!planOnly)
        setTag(tags, code + 20, point.z);
}

void setFlag(Tags& tags, int code, int bit, bool on)
{
    const int flags = intAt(tags, code);
    // Flags of 5 become 1 with bit 4 off, and 7 with bit 2 on. A missing tag counts as 0.
    setTag(tags, code, on ? flags | bit : flags & ~bit);
}

void addPoint(Tags& tags, int code, Point3 point)
{
    tags.insert(tags.end(), {{code, point.x}, {code + 10, point.y}, {code + 20, point.z}});
}

void addPoint(Tags& tags, int code, Point2 point)
{
    tags.insert(tags.end(), {{code, point.x}, {code + 10, point.y}});
}

TagView recordOf(const XData& xdata, std::string_view application)
{
    const auto first = std::ranges::find_if(xdata, [&](const Tag& tag) {
        return opensRecord(tag) && equalsIgnoreCase(stringOf(tag), application);
    });
    return first == xdata.end() ? TagView()
                                : TagView(first, std::find_if(first + 1, xdata.end(), opensRecord));
}

void mergeXData(XData& xdata, const XData& records)
{
    for (auto first = records.begin(); first != records.end();) {
        const auto last = std::find_if(first + 1, records.end(), opensRecord);
        const TagView old = recordOf(xdata, stringOf(*first));
        // An old record is replaced where it stood, and a new one goes to the end. The position is
        // taken before `erase`, which invalidates `old`.
        auto place = old.empty() ? xdata.end() : xdata.begin() + (old.data() - xdata.data());
        place = xdata.erase(place, place + std::ssize(old));
        // A single tag is a name alone, so nothing takes the place of the erased record.
        if (last - first > 1)
            xdata.insert(place, first, last);
        first = last;
    }
}

} // namespace vexa::workbench
