// The floor beneath opening and saving a drawing: reads every tag of a DXF file into memory, each value as
// the number or the text that its group code calls for, and writes them all back in the drawing's own
// notation. It builds no drawing, and keeps each text where it stands in the file that it read.
#include "workbench/dxf/group_codes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vexa::workbench::bare;
using vexa::workbench::holdsInteger;
using vexa::workbench::holdsReal;

// One code and value pair. `kind` says which union member is valid, and `size` counts only for a
// text. A text is a bare pointer into the bytes that were read, without a terminating zero.
struct Tag {
    enum class Kind : std::uint8_t { Text, Integer, Real };

    std::int16_t code = 0;
    Kind kind = Kind::Text;
    std::uint32_t size = 0; ///< of a text
    union {
        const char* text;
        std::int64_t integer;
        double real;
    };
};

// Takes the next line off the front of `rest`, without its line end: "A\r\nB" gives "A" and leaves
// "B". A last line without a newline is taken whole, the minimum keeping the cut within bounds,
// and an empty `rest` gives an empty line.
std::string_view cutLine(std::string_view& rest)
{
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// Succeeds only if the number fills the whole of the text: "12x" fails, though `number` may
// already hold 12 by then.
template <class Number>
bool parse(std::string_view line, Number& number)
{
    const std::string_view text = bare(line);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// The tags point into `bytes`, which must therefore outlive them and stay unchanged.
std::vector<Tag> read(std::string_view bytes)
{
    std::vector<Tag> tags;
    // Two lines make a tag, and the extra one covers a last value without a newline.
    tags.reserve(std::ranges::count(bytes, '\n') / 2 + 1);
    for (std::string_view rest = bytes; !rest.empty();) {
        Tag tag;
        const std::string_view code = cutLine(rest);
        const std::string_view value = cutLine(rest);
        if (!parse(code, tag.code))
            throw std::runtime_error("a group code is missing");
        // A value that does not parse as the number its code calls for is kept as text, so it is
        // written back as it stood. The text branch sets the union anew, since a failed parse may
        // have written into it.
        if (holdsReal(tag.code) && parse(value, tag.real)) {
            tag.kind = Tag::Kind::Real;
        } else if (holdsInteger(tag.code) && parse(value, tag.integer)) {
            tag.kind = Tag::Kind::Integer;
        } else {
            tag.text = value.data();
            tag.size = static_cast<std::uint32_t>(value.size());
        }
        tags.push_back(tag);
    }
    return tags;
}

void write(const std::vector<Tag>& tags, std::FILE* file)
{
    std::string buffer;
    for (const Tag& tag : tags) {
        std::array<char, 40> digits;
        char* end = std::to_chars(digits.begin(), digits.end(), tag.code).ptr;
        // Pads the code to three places: 5 becomes "  5", while 1071 gets no padding. The minimum
        // keeps the count from going negative.
        buffer.append(3 - std::min<std::ptrdiff_t>(3, end - digits.begin()), ' ')
            .append(digits.begin(), end) += '\n';
        if (tag.kind == Tag::Kind::Text) {
            buffer.append(tag.text, tag.size);
        } else if (tag.kind == Tag::Kind::Integer) {
            buffer.append(digits.begin(), std::to_chars(digits.begin(), digits.end(), tag.integer).ptr);
        } else {
            const double number = tag.real;
            // Outside this range the notation is scientific. Fixed notation for 1e300 would need
            // 301 digits and not fit into `digits`.
            const bool ordinary = number == 0 || (std::abs(number) >= 1e-4 && std::abs(number) < 1e15);
            end = std::to_chars(digits.begin(), digits.end(), number,
                                ordinary ? std::chars_format::fixed : std::chars_format::scientific)
                      .ptr;
            // A whole number in fixed notation comes out without a point, so 400 is made "400.0".
            if (ordinary && std::find(digits.begin(), end, '.') == end)
                end = std::copy_n(".0", 2, end);
            buffer.append(digits.begin(), end);
        }
        buffer += '\n';
        // Writes out whenever more than a mebibyte has gathered, so the output is never held whole
        // in memory. The rest follows after the loop.
        if (buffer.size() > 1 << 20) {
            std::fwrite(buffer.data(), 1, buffer.size(), file);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("tag_floor DRAWING COPY\n", stderr);
        return 2;
    }
    try {
        std::ifstream input(argv[1], std::ios::binary | std::ios::ate);
        // The stream is opened at its end, so its position is the file's size. If it did not open,
        // the size is 0 and the read below fails and throws.
        std::string bytes(input ? static_cast<std::size_t>(input.tellg()) : 0, '\0');
        if (!input.seekg(0).read(bytes.data(), std::ssize(bytes)))
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const std::vector<Tag> tags = read(bytes);
        // The output is opened only after the whole input has been parsed, so an input that cannot
        // be parsed leaves an existing copy untouched.
        std::FILE* output = std::fopen(argv[2], "wb");
        if (!output)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
        write(tags, output);
        if (std::fclose(output) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
