// What a DXF group code says of its value, for the reader and for anything that measures against it.
#pragma once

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

} // namespace vexa::workbench
