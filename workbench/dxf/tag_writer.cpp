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

/// The shortest digits of a number from 1e-4 to 1e15 that has at most fifteen of them, or else null. With
/// that few digits no other decimal of as many places comes back as the same number, so the first count
/// of places whose nearest decimal comes back is the shortest.
char* withFewDigits(char* out, double number)
{
    constexpr double mostDigits = 1e15;
    const double size = std::abs(number);
    for (std::size_t places = 0; places < powersOfTen.size(); ++places) {
        const double scaled = size * powersOfTen[places];
        if (scaled >= mostDigits)
            return nullptr;
        auto digits = static_cast<std::uint64_t>(scaled + 0.5);
        if (static_cast<double>(digits) / powersOfTen[places] != size)
            continue;
        if (std::signbit(number))
            *out++ = '-';
        const auto unit = static_cast<std::uint64_t>(powersOfTen[places]);
        out = std::to_chars(out, out + 16, digits / unit).ptr;
        *out++ = '.';
        if (places == 0)
            *out++ = '0';
        char* const end = out + places;
        for (char* at = end; at != out; digits /= 10)
            *--at = static_cast<char>('0' + digits % 10);
        return end;
    }
    return nullptr;
}

} // namespace

void TagWriter::put(int code, std::string_view text)
{
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte >= ' ' && byte < 0x80; }))
        return putLines(code, text);
    // Its line breaks would end the value's line.
    std::string joined;
    if (text.find_first_of("\r\n") != text.npos)
        text = joined = replaceAll(replaceAll(text, "\r", "^M"), "\n", "^J");
    m_encoded.clear();
    m_codec.appendEncoded(m_encoded, text);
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
    for (int shift = std::max(static_cast<int>(std::bit_width(handle)) + 3, 4) / 4 * 4 - 4; shift >= 0; shift -= 4)
        *out++ = digits[(handle >> shift) & 0xF];
    *out++ = '\n';
    finish(out);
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
