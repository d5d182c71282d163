#include "platform/text.h"

#include <algorithm>
#include <array>

namespace vexa {
namespace {

/// The characters of the bytes 0x80 to 0x9F; all other bytes are their own code points.
constexpr std::array<char32_t, 32> windows1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

char32_t characterOfByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : byte;
}

char byteOfCharacter(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    const auto found = std::ranges::find(windows1252High, character);
    return found == windows1252High.end() ? '?' : static_cast<char>(0x80 + (found - windows1252High.begin()));
}

char32_t upperCase(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= U'à' && c <= U'þ' && c != U'÷'))
        return c - 0x20;
    if (c == U'š' || c == U'œ' || c == U'ž')
        return c - 1;
    return c == U'ÿ' ? U'Ÿ' : c;
}

/// Takes the first character off a text that is not empty.
char32_t takeCharacter(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t size = lead > 0xF4 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    const auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    if (size == 1 || size > text.size() || !std::ranges::all_of(text.substr(1, size - 1), continues)) {
        text.remove_prefix(1);
        return characterOfByte(lead);
    }

    char32_t character = lead & (0xFFu >> (size + 1));
    for (const unsigned char byte : text.substr(1, size - 1))
        character = character << 6 | (byte & 0x3F);
    text.remove_prefix(size);
    return character;
}

void appendCharacter(std::string& text, char32_t character)
{
    if (character < 0x80)
        return text.push_back(static_cast<char>(character));
    const int trailing = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    constexpr std::array<char32_t, 4> leads = {0x00, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leads[trailing] | character >> 6 * trailing);
    for (int i = trailing - 1; i >= 0; --i)
        text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

bool listHolds(std::u32string_view list, char32_t character)
{
    const bool negated = list.starts_with(U'!');
    list.remove_prefix(negated ? 1 : 0);
    while (!list.empty()) {
        const std::size_t size = list.size() >= 3 && list[1] == U'-' ? 3 : 1;
        if (character >= list.front() && character <= list[size - 1])
            return !negated;
        list.remove_prefix(size);
    }
    return negated;
}

/// The length of the pattern's first element where the character matches it, else 0.
std::size_t matchElement(std::u32string_view pattern, char32_t character)
{
    if (pattern.empty())
        return 0;
    if (const auto end = pattern.find(U']'); pattern.front() == U'[' && end != pattern.npos)
        return listHolds(pattern.substr(1, end - 1), character) ? end + 1 : 0;
    if (pattern.front() == U'#')
        return character >= U'0' && character <= U'9' ? 1 : 0;
    return pattern.front() == U'?' || pattern.front() == character ? 1 : 0;
}

} // namespace

bool isAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

std::string toUpper(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        appendCharacter(result, upperCase(takeCharacter(text)));
    return result;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    while (!a.empty() && !b.empty())
        if (upperCase(takeCharacter(a)) != upperCase(takeCharacter(b)))
            return false;
    return a.empty() && b.empty();
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    return contains(text, from) ? join(split(text, from), to) : std::string(text);
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    for (auto end = text.find(separator); !separator.empty() && end != text.npos;
         end = text.find(separator)) {
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string text;
    for (const std::string& part : parts) {
        if (&part != &parts.front())
            text += separator;
        text += part;
    }
    return text;
}

bool like(std::string_view text, std::string_view pattern)
{
    const std::u32string characters = toCharacters(text);
    const std::u32string elements = toCharacters(pattern);

    // Only the latest "*" ever needs to take more, so no pattern makes this explode.
    std::size_t at = 0, element = 0, afterStar = 0, starEnd = 0;
    while (at < characters.size()) {
        if (element < elements.size() && elements[element] == U'*') {
            afterStar = ++element;
            starEnd = at;
        } else if (const auto size =
                       matchElement(std::u32string_view(elements).substr(element), characters[at])) {
            element += size;
            ++at;
        } else if (afterStar > 0) {
            element = afterStar;
            at = ++starEnd;
        } else {
            return false;
        }
    }
    return elements.find_first_not_of(U'*', element) == elements.npos;
}

std::u32string toCharacters(std::string_view text)
{
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty())
        characters += takeCharacter(text);
    return characters;
}

std::string toUtf8(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        appendCharacter(text, character);
    return text;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        takeCharacter(text);
    return count;
}

std::string fromWindows1252(std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    std::string text;
    for (const unsigned char byte : bytes)
        appendCharacter(text, characterOfByte(byte));
    return text;
}

TextEncoding encodingOf(std::string_view bytes)
{
    const auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    bool beyondAscii = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC2 || lead > 0xF4 || at + size > bytes.size() ||
            !std::ranges::all_of(bytes.substr(at + 1, size - 1), continues))
            return TextEncoding::Windows1252;
        // Overlong forms, surrogates and code points beyond Unicode are no UTF-8.
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90))
            return TextEncoding::Windows1252;
        beyondAscii = true;
        at += size;
    }
    return beyondAscii ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string toWindows1252(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty())
        bytes += byteOfCharacter(takeCharacter(text));
    return bytes;
}

} // namespace vexa
