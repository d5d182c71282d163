#include "workbench/dxf/tag_writer.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vexa::workbench {
namespace {

/// A group code's line, right-aligned to three places, with the count of its bytes last.
using CodeLine = std::array<char, 8>;

/// The codes of this many lines are spelled out once.
constexpr int spelledCodes = 1072;

constexpr std::array<CodeLine, spelledCodes> codeLines = [] {
    std::array<CodeLine, spelledCodes> lines{};
    for (int code = 0; code < spelledCodes; ++code) {
        CodeLine& line = lines[code];
        const int digits = code < 10 ? 1 : code < 100 ? 2 : code < 1000 ? 3 : 4;
        const int size = std::max(digits, 3);
        for (int at = 0; at < size; ++at)
            line[at] = ' ';
        for (int rest = code, at = size - 1; at >= size - digits; --at, rest /= 10)
            line[at] = static_cast<char>('0' + rest % 10);
        line[size] = '\n';
        line.back() = static_cast<char>(size + 1);
    }
    return lines;
}();

constexpr std::array<double, 20> powersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

/// Whether a decimal of that many places reads back as the number. Only one can, where the decimal has at
/// most fifteen digits.
bool readsBack(double size, std::size_t places, std::int64_t& digits)
{
    const double scaled = size * powersOfTen[places];
    digits = static_cast<std::int64_t>(scaled + 0.5);
    return scaled < 1e15 && static_cast<double>(digits) / powersOfTen[places] == size;
}

/// The shortest digits of a number from 1e-4 to 1e15 that has at most fifteen of them, or else null.
char* withFewDigits(char* out, double number)
{
    const double size = std::abs(number);
    // From the binary exponent, as many places as leave fifteen digits, or one more. A decimal of fewer
    // places that reads back is the one of these with trailing zeros, and so the shortest is that without.
    const int exponent = static_cast<int>(std::bit_cast<std::uint64_t>(size) >> 52) - 1023;
    auto most = static_cast<std::size_t>(std::clamp(14 - (exponent * 78913 >> 18), 0, 19));
    if (most > 0 && size * powersOfTen[most] >= 1e15)
        --most;
    std::int64_t digits = 0;
    if (!readsBack(size, most, digits))
        return nullptr;
    // Fewer than sixteen zeros go by halves.
    std::size_t places = digits == 0 ? 0 : most;
    auto rest = static_cast<std::uint64_t>(digits);
    const auto drop = [&](std::size_t zeros, std::uint64_t unit) {
        if (places >= zeros && rest % unit == 0) {
            rest /= unit;
            places -= zeros;
        }
    };
    drop(8, 100'000'000);
    drop(4, 10'000);
    drop(2, 100);
    drop(1, 10);

    if (std::signbit(number))
        *out++ = '-';
    // A decimal that reads back as the number has its whole part: any whole number between them would be
    // nearer.
    out = std::to_chars(out, out + 16, static_cast<std::int64_t>(size)).ptr;
    *out++ = '.';
    if (places == 0)
        *out++ = '0';
    char* const end = out + places;
    for (char* at = end; at != out; rest /= 10)
        *--at = static_cast<char>('0' + rest % 10);
    return end;
}

} // namespace

void TagWriter::put(int code, std::string_view text)
{
    if (char* end = m_codec.encodedShort(text, putCode(room(text.size()), code))) {
        *end++ = '\n';
        return finish(end);
    }
    putEncoded(code, text);
}

void TagWriter::putEncoded(int code, std::string_view text)
{
    m_encoded.clear();
    if (std::ranges::none_of(text, [](char byte) { return byte == '\r' || byte == '\n'; })) {
        m_codec.appendEncoded(m_encoded, text);
    } else {
        // Its line breaks would end the value's line.
        m_codec.appendEncoded(m_encoded, replaceAll(replaceAll(text, "\r", "^M"), "\n", "^J"));
    }
    putLines(code, m_encoded);
}

void TagWriter::put(int code, int number)
{
    constexpr std::size_t longestNumber = 12;
    char* out = putCode(room(longestNumber), code);
    out = std::to_chars(out, out + longestNumber, number).ptr;
    *out++ = '\n';
    finish(out);
}

void TagWriter::put(int code, double number)
{
    // No program could open the file again.
    if (!std::isfinite(number))
        throw HostError("Die Zeichnung enthält eine ungültige Zahl und kann nicht gespeichert werden");

    constexpr std::size_t longestNumber = 40;
    char* out = putCode(room(longestNumber), code);
    const bool ordinary = number == 0 || (std::abs(number) >= 1e-4 && std::abs(number) < 1e15);
    if (char* end = ordinary ? withFewDigits(out, number) : nullptr) {
        *end++ = '\n';
        return finish(end);
    }
    out = std::to_chars(out, out + longestNumber, number,
                        ordinary ? std::chars_format::fixed : std::chars_format::scientific)
              .ptr;
    // The shortest digits of a whole number have no point, and those of any other number have one.
    if (ordinary && static_cast<double>(static_cast<std::int64_t>(number)) == number)
        out = std::copy_n(".0", 2, out);
    *out++ = '\n';
    finish(out);
}

void TagWriter::put(int code, Point3 point)
{
    put(code, point.x);
    put(code + 10, point.y);
    put(code + 20, point.z);
}

void TagWriter::put(const Tag& tag)
{
    if (const auto* text = std::get_if<std::string>(&tag.value))
        put(tag.code, *text);
    else if (const auto* real = std::get_if<double>(&tag.value))
        put(tag.code, *real);
    else if (const auto* number = std::get_if<int>(&tag.value))
        put(tag.code, *number);
    else if (const auto* point = std::get_if<Point3>(&tag.value))
        put(tag.code, *point);
}

void TagWriter::put(TagView tags)
{
    for (const Tag& tag : tags)
        put(tag);
}

void TagWriter::putHandle(int code, Handle handle)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    char* out = putCode(room(2 * sizeof(Handle)), code);
    char* const end = out + std::max<std::size_t>((std::bit_width(handle) + 3) / 4, 1);
    for (char* at = end; at != out; handle >>= 4)
        *--at = digits[handle & 0xF];
    *end = '\n';
    finish(end + 1);
}

void TagWriter::flush()
{
    m_output({m_buffer.data(), m_used});
    m_used = 0;
}

void TagWriter::makeRoom(std::size_t valueSize)
{
    flush();
    m_buffer.resize(std::max(m_buffer.size(), longestCode + valueSize));
}

char* TagWriter::putCode(char* out, int code)
{
    if (code >= 0 && code < spelledCodes) {
        const CodeLine& line = codeLines[code];
        std::memcpy(out, line.data(), line.size());
        return out + line.back();
    }
    if (code < 100)
        *out++ = ' ';
    if (code < 10)
        *out++ = ' ';
    out = std::to_chars(out, out + longestCode - 3, code).ptr;
    *out++ = '\n';
    return out;
}

void TagWriter::putLines(int code, std::string_view value)
{
    char* out = putCode(room(value.size()), code);
    out = std::copy(value.begin(), value.end(), out);
    *out++ = '\n';
    finish(out);
}

} // namespace vexa::workbench
