// Eight bytes of a text looked at at once.
#pragma once

#include <cstdint>
#include <cstring>

namespace vexa::workbench {

/// As many bytes as a word holds, from there on, in the machine's order.
inline std::uint64_t eightBytesAt(const char* bytes)
{
    std::uint64_t eight = 0;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}

/// The highest bit of each of the eight bytes that is that byte, and no other bit.
constexpr std::uint64_t bytesEqual(std::uint64_t eight, unsigned char byte)
{
    constexpr std::uint64_t low = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t other = eight ^ (~low / 0x80 * byte);
    return ~(((other & low) + low) | other) & ~low;
}

} // namespace vexa::workbench
