/*
 * Reads point files and reads and writes surface definitions as plain text. WordReader hands out
 * the lines that are neither blank nor start with #, and its errors name the file and line. In a
 * definition, a boundary or break line heading decides where the vertex lines after it go, and
 * writeDefinition() produces the same form that readDefinition() accepts.
 */
#include "workbench/terrain/surface_files.h"

#include "workbench/system/atomic_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vexa::workbench {
namespace {

// A definition is made of these headings, each with a name and followed by its vertices.
constexpr std::string_view pointFileHeading = "points";
constexpr std::string_view boundaryHeading = "boundary";
constexpr std::string_view breakLineHeading = "breakline";
constexpr std::string_view drapedLineHeading = "draped";
// With this as first word, a vertex line has the layout of a line in a point file, whose first
// word is skipped.
constexpr std::string_view vertexMark = "0";

// The carriage return is among them so that it does not cling to the last number of a line with a
// Windows ending.
constexpr std::string_view blanks = " \t\r";

/// Goes through the lines of a file that say something, word by word.
class WordReader {
public:
    // The views point into m_text, so words handed out last no longer than the reader, and m_text
    // must be declared before m_unread.
    explicit WordReader(const std::string& path) : m_path(path), m_text(readFile(path)), m_unread(m_text) {}

    bool nextLine()
    {
        while (!m_unread.empty()) {
            m_line = m_unread.substr(0, m_unread.find('\n'));
            // The extra character is the line break; the last line may lack one, hence the limit.
            m_unread.remove_prefix(std::min(m_line.size() + 1, m_unread.size()));
            // Skipped lines count too, so the number matches the one in an editor.
            ++m_number;
            // rest() strips leading blanks first, so an indented # is recognised as well.
            if (!rest().empty() && !m_line.starts_with('#'))
                return true;
        }
        return false;
    }

    std::string_view rest()
    {
        m_line.remove_prefix(std::min(m_line.find_first_not_of(blanks), m_line.size()));
        return m_line;
    }

    std::string_view word()
    {
        // rest() moves m_line before the search in it runs; C++17 guarantees this order. At the
        // end of the line the word is empty, which number() refuses.
        const std::string_view found = rest().substr(0, m_line.find_first_of(blanks));
        m_line.remove_prefix(found.size());
        return found;
    }

    Point3 point()
    {
        // Braces evaluate from left to right, so the words are taken as x, y and z. Further words
        // on the line are ignored.
        const Point3 found{number(), number(), number()};
        if (!isTerrainPoint(found))
            fail();
        return found;
    }

    [[noreturn]] void fail() const
    {
        throw HostError(fmt::format("{}:{}: Ungültige Zeile", m_path, m_number));
    }

private:
    double number()
    {
        const std::string_view text = word();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars() stops at the first character that does not fit, so "12m" would pass as 12
        // without the check of the end.
        if (error != std::errc() || end != text.data() + text.size())
            fail();
        return value;
    }

    std::string m_path;
    std::string m_text;
    std::string_view m_unread;
    std::string_view m_line;
    std::size_t m_number = 0;
};

std::string section(std::string_view heading, std::string name, const std::vector<Point3>& vertices)
{
    // A line break in a name would start a new line of the file and be read as a heading.
    std::ranges::replace(name, '\n', ' ');
    std::string text = fmt::format("{} {}\n", heading, name);
    for (const Point3 vertex : vertices)
        text += fmt::format("{} {} {} {}\n", vertexMark, vertex.x, vertex.y, vertex.z);
    return text;
}

} // namespace

bool isTerrainPoint(Point3 point)
{
    constexpr double farthest = 1e12;
    // Comparisons with NaN are false, so NaN is refused along with infinities.
    return std::abs(point.x) < farthest && std::abs(point.y) < farthest && std::abs(point.z) < farthest;
}

std::vector<Point3> readPointFile(const std::string& path)
{
    std::vector<Point3> points;
    for (WordReader reader(path); reader.nextLine();) {
        // The line "17 100.5 200 35.2" gives the point (100.5, 200, 35.2).
        reader.word();
        points.push_back(reader.point());
    }
    return points;
}

SurfaceDefinition readDefinition(const std::string& path)
{
    SurfaceDefinition definition;
    std::vector<Point3>* vertices = nullptr;
    for (WordReader reader(path); reader.nextLine();) {
        const std::string_view heading = reader.word();
        // A vertex before any boundary or break line has nowhere to go and ends in fail().
        if (heading == vertexMark && vertices) {
            vertices->push_back(reader.point());
        } else if (heading == pointFileHeading) {
            definition.pointFile = reader.rest();
        } else if (heading == boundaryHeading) {
            definition.boundaryName = reader.rest();
            vertices = &definition.boundary;
        } else if (heading == breakLineHeading || heading == drapedLineHeading) {
            definition.breakLines.push_back(
                {.Name = std::string(reader.rest()), .Draped = heading == drapedLineHeading});
            // Adding a break line may move the earlier ones, so the pointer is set anew after each
            // addition.
            vertices = &definition.breakLines.back().Coordinates;
        } else {
            reader.fail();
        }
    }
    return definition;
}

void writeDefinition(const std::string& path, const SurfaceDefinition& definition)
{
    // Written even without a point file; the empty name reads back as empty.
    std::string text = section(pointFileHeading, definition.pointFile, {});
    if (!definition.boundary.empty())
        text += section(boundaryHeading, definition.boundaryName, definition.boundary);
    for (const AeccBreakLine& line : definition.breakLines)
        text += section(line.Draped ? drapedLineHeading : breakLineHeading, line.Name, line.Coordinates);
    writeFile(path, text);
}

} // namespace vexa::workbench
