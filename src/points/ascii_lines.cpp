/*
 * Converts between a line of fixed columns and a point, in both directions. Lines are first turned
 * into UTF-32, so that a column is one character and not one byte. Reading cuts fields out with
 * fieldText and turns three of them into coordinates; writing starts from a line of blanks and
 * overwrites the columns of each field, texts before numbers. Column numbers start at 1 and
 * include both ends.
 */
#include "points/ascii_lines.h"

#include "platform/numbers.h"
#include "points/ascii_formats.h"

#include <fmt/core.h>

namespace vexa {
namespace {

struct TextField {
    Columns TypeAsciiFileFormat::*columns;
    std::string TypeVexaPoint::*value;
};

/// In the order of writing, which decides where columns overlap.
constexpr TextField textFields[] = {{&TypeAsciiFileFormat::PNr, &TypeVexaPoint::PointNumber},
                                    {&TypeAsciiFileFormat::PDesc, &TypeVexaPoint::PointDesc},
                                    {&TypeAsciiFileFormat::KGNr, &TypeVexaPoint::PointKGNumber},
                                    {&TypeAsciiFileFormat::PCode, &TypeVexaPoint::PointCode},
                                    {&TypeAsciiFileFormat::LCODE, &TypeVexaPoint::PointLCode},
                                    {&TypeAsciiFileFormat::VHW, &TypeVexaPoint::PointVHW},
                                    {&TypeAsciiFileFormat::IND, &TypeVexaPoint::PointIND}};

std::string fieldText(std::u32string_view line, Columns columns)
{
    // An empty range such as 1 to 0 is allowed and gives an empty text; from 0, or from 5 to 3, is
    // refused.
    if (columns.from < 1 || columns.to < columns.from - 1)
        throw HostError(
            fmt::format("Die Spalten {} bis {} des Formats sind ungültig", columns.from, columns.to), 5);
    // substr throws when it starts beyond the end, so a short line is clamped and its lacking
    // fields read as empty.
    const auto start = std::min<std::size_t>(columns.from - 1, line.size());
    return trim(toUtf8(line.substr(start, columns.to - columns.from + 1)));
}

double coordinate(std::u32string_view line, Columns columns, const std::string& separator)
{
    const std::string text = fieldText(line, columns);
    // A blank field counts as 0, not as an error. Otherwise the format's separator becomes a comma
    // before parsing: with ".", "12.50" is read as "12,50".
    const auto number = text.empty() ? 0 : parseNumber(replaceAll(text, trim(separator), ","));
    if (!number)
        throw HostError(
            fmt::format("\"{}\" in den Spalten {} bis {} ist keine Zahl", text, columns.from, columns.to),
            13);
    return *number;
}

// 0 for columns that are not set or run backwards, which the writing functions take as "leave this
// field out".
std::size_t widthOf(Columns columns)
{
    return columns.from >= 1 && columns.to >= columns.from ? columns.to - columns.from + 1 : 0;
}

// Pads or cuts the text to exactly its width, so the line keeps its length. The line must already
// reach the last column.
void putText(std::u32string& line, Columns columns, std::u32string text)
{
    text.resize(widthOf(columns), U' ');
    if (!text.empty())
        line.replace(columns.from - 1, text.size(), text);
}

void putNumber(std::u32string& line, Columns columns, double value, int decimals,
               const std::string& separator)
{
    const std::size_t width = widthOf(columns);
    const auto parts = split(fixedText(value, decimals), ",");
    // The leading zero is dropped to save a column: 0.5 with two decimals and "." becomes ".50",
    // and -0.5 becomes "-.50".
    const std::string whole = parts[0] == "0" ? "" : parts[0] == "-0" ? "-" : parts[0];
    if (width > 0 && whole.size() > width)
        throw HostError(fmt::format("{} passt nicht in die Spalten {} bis {}", numberText(value),
                                    columns.from, columns.to));

    // Without decimals, 0 would be nothing but its separator.
    const std::string text = parts.size() > 1 ? whole + separator + parts[1] : parts[0] + separator;
    // Surplus decimals are cut, not rounded: 1234.5678 in six columns gives "1234.5". A shorter
    // number is moved to the right edge.
    const std::u32string cut = toCharacters(text).substr(0, width);
    putText(line, columns, std::u32string(width - cut.size(), U' ') + cut);
}

} // namespace

std::string pointNumberIn(std::string_view line, const TypeAsciiFileFormat& format)
{
    // The width is tested first because fieldText throws on columns that are not set, and this is
    // called to describe an error.
    return widthOf(format.PNr) > 0 ? fieldText(toCharacters(line), format.PNr) : "";
}

TypeVexaPoint parsePointLine(std::string_view line, const TypeAsciiFileFormat& format)
{
    const std::u32string characters = toCharacters(line);
    TypeVexaPoint point{.X = coordinate(characters, format.PX, format.PX_DecSep),
                        .Y = coordinate(characters, format.PY, format.PY_DecSep),
                        .Z = coordinate(characters, format.PZ, format.PZ_DecSep)};
    // A text whose last column is 0 is not part of the format and keeps its default. The
    // coordinates have no such exception: unset columns there throw.
    for (const auto& [columns, value] : textFields)
        if ((format.*columns).to != 0)
            point.*value = fieldText(characters, format.*columns);
    point.PointPNrVisible = !point.PointNumber.empty();
    // A blank height was read as 0, so its label is hidden as well.
    point.PointHVisible = std::abs(*point.Z) >= 1e-7;
    return point;
}

PositionGiven positionIn(std::string_view line, const TypeAsciiFileFormat& format)
{
    const std::u32string characters = toCharacters(line);
    return {.easting = !fieldText(characters, format.PX).empty(),
            .northing = !fieldText(characters, format.PY).empty()};
}

std::string pointLine(const TypeVexaPoint& point, const TypeAsciiFileFormat& format, ExportDecimals decimals)
{
    int lastColumn = 0;
    for (const auto columns : storedColumns)
        lastColumn = std::max(lastColumn, (format.*columns).to);

    // Long enough for the rightmost field, since putText replaces characters in place; one blank
    // remains after it.
    std::u32string line(lastColumn + 1, U' ');
    for (const auto& [columns, value] : textFields)
        putText(line, format.*columns, toCharacters(point.*value));
    putNumber(line, format.PX, point.X, decimals.coordinates, format.PX_DecSep);
    putNumber(line, format.PY, point.Y, decimals.coordinates, format.PY_DecSep);
    putNumber(line, format.PZ, point.Z.value_or(0), decimals.heights, format.PZ_DecSep);
    return toUtf8(line);
}

} // namespace vexa
