#include "workbench/dxf/tag_writer.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vexa::workbench {

void TagWriter::put(int code, std::string_view text)
{
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte >= ' ' && byte < 0x80; }))
        return putLines(code, text);
    putLines(code, m_codec.encoded(replaceAll(replaceAll(text, "\r", "^M"), "\n", "^J")));
}

void TagWriter::put(int code, int number)
{
    std::array<char, 12> digits;
    putLines(code, {digits.begin(), std::to_chars(digits.begin(), digits.end(), number).ptr});
}

void TagWriter::put(int code, double number)
{
    // No program could open the file again.
    if (!std::isfinite(number))
        throw HostError("Die Zeichnung enthält eine ungültige Zahl und kann nicht gespeichert werden");

    std::array<char, 40> digits;
    const bool ordinary = number == 0 || (std::abs(number) >= 1e-4 && std::abs(number) < 1e15);
    char* end = std::to_chars(digits.begin(), digits.end(), number,
                              ordinary ? std::chars_format::fixed : std::chars_format::scientific)
                    .ptr;
    if (ordinary && std::find(digits.begin(), end, '.') == end)
        end = std::copy_n(".0", 2, end);
    putLines(code, {digits.begin(), end});
}

void TagWriter::put(int code, Point3 point)
{
    put(code, point.x);
    put(code + 10, point.y);
    put(code + 20, point.z);
}

void TagWriter::put(TagView tags)
{
    for (const Tag& tag : tags) {
        std::visit(
            [&]<class T>(const T& value) {
                if constexpr (!std::is_same_v<T, std::monostate>)
                    put(tag.code, value);
            },
            tag.value);
    }
}

void TagWriter::putHandle(int code, Handle handle)
{
    std::array<char, 16> digits;
    char* end = std::to_chars(digits.begin(), digits.end(), handle, 16).ptr;
    std::transform(digits.begin(), end, digits.begin(),
                   [](char digit) { return digit >= 'a' ? digit - 32 : digit; });
    putLines(code, {digits.begin(), end});
}

void TagWriter::flush()
{
    m_output({m_buffer.data(), m_used});
    m_used = 0;
}

void TagWriter::putLines(int code, std::string_view value)
{
    constexpr std::size_t longestCode = 16;
    const std::size_t most = longestCode + value.size();
    if (m_used + most > m_buffer.size()) {
        flush();
        m_buffer.resize(std::max(m_buffer.size(), most));
    }
    char* out = m_buffer.data() + m_used;
    if (code < 100)
        *out++ = ' ';
    if (code < 10)
        *out++ = ' ';
    out = std::to_chars(out, out + longestCode - 3, code).ptr;
    *out++ = '\n';
    out = std::copy(value.begin(), value.end(), out);
    *out++ = '\n';
    m_used = out - m_buffer.data();
}

} // namespace vexa::workbench
