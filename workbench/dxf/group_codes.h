// What a DXF group code says of its value, and how the value's line is trimmed, for the reader and for
// anything that measures against it.
#pragma once

#include <string_view>

namespace vexa::workbench {

constexpr bool within(int code, int from, int to)
{
    return code >= from && code <= to;
}

constexpr bool holdsReal(int code)
{
    return within(code, 10, 59) || within(code, 110, 149) || within(code, 210, 239) ||
           within(code, 460, 469) || within(code, 1010, 1059);
}

constexpr bool holdsInteger(int code)
{
    return within(code, 60, 99) || within(code, 170, 179) || within(code, 270, 299) ||
           within(code, 370, 389) || within(code, 400, 409) || within(code, 420, 429) ||
           within(code, 440, 459) || within(code, 1060, 1071);
}

/// A reference to an object by its handle.
constexpr bool holdsHandle(int code)
{
    return within(code, 320, 369) || within(code, 390, 399) || within(code, 480, 481) || code == 1005;
}

/// A line without the blanks that writers put around a value, and without a leading plus sign.
constexpr std::string_view bare(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '+'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace vexa::workbench
