/*
 * Turns the format store's lines into the collection that the dialog reads, and an edited format
 * back into one line. Loading parses each line and keys the result by its trimmed name, and
 * choosing looks the dialog's text up under the same trimmed key, so a load has to come first.
 * Saving rewrites the store file but leaves the collection alone; a changed format can be chosen
 * only after another load.
 */
#include "points/ascii_formats.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/numbers.h"

#include <algorithm>

namespace vexa {
namespace {

constexpr std::string_view storeName = "AsciiFormats.dat";
constexpr std::string_view backupName = "AsciiFormats.bak";

/// A line holds the name, twelve columns, the separators, and then the columns that came later.
constexpr std::size_t firstSeparator = 13;
constexpr std::size_t leastFields = firstSeparator + storedSeparators.size();

// Gives nothing for a line with fewer than 16 fields, so the caller skips it. Longer lines are
// accepted whether or not they have the later columns.
std::optional<TypeAsciiFileFormat> formatIn(const std::string& line)
{
    auto fields = split(line, "|");
    if (fields.size() < leastFields)
        return {};

    TypeAsciiFileFormat format{fields.front()};
    for (std::size_t i = 0; i < storedSeparators.size(); ++i)
        format.*storedSeparators[i] = fields[firstSeparator + i];
    // Without the separators, from and to lie in unbroken pairs: KGNr, stored in fields 16 and 17,
    // moves to 13 and 14. The resize then gives older, shorter lines empty fields, which are read
    // as column 0.
    fields.erase(fields.begin() + firstSeparator, fields.begin() + leastFields);
    fields.resize(1 + 2 * storedColumns.size());
    const auto column = [&](std::size_t field) {
        return toInt16(parseNumber(fields[field]).value_or(0)).value_or(0);
    };
    for (std::size_t i = 0; i < storedColumns.size(); ++i)
        format.*storedColumns[i] = {column(1 + 2 * i), column(2 + 2 * i)};
    return format;
}

std::vector<std::string> fieldsOf(const FormatTexts& format)
{
    std::vector<std::string> fields = {format.name};
    fields.insert(fields.end(), format.columns.begin(), format.columns.end());
    // Mirrors formatIn: the separators go back in at index 13, after the name and the first six
    // pairs.
    fields.insert(fields.begin() + firstSeparator, format.separators.begin(), format.separators.end());
    return fields;
}

void store(Context& cx, const FormatTexts& format)
{
    FileSystem& files = cx.system.files;
    const std::string path = addinFile(cx, storeName);
    // The lines of other formats are carried over as the user wrote them, in their encoding too.
    TextFile file;
    if (files.FileExists(path)) {
        file = files.ReadText(path);
        files.CopyFile(path, addinFile(cx, backupName), true);
    }
    std::vector<std::string>& lines = file.lines;
    const auto old = std::ranges::find_if(lines, [&](const std::string& line) {
        return equalsIgnoreCase(trim(line.substr(0, line.find('|'))), trim(format.name));
    });
    (old == lines.end() ? lines.emplace_back() : *old) = join(fieldsOf(format), "|");
    files.WriteText(path, lines, file.encoding);
}

} // namespace

std::vector<std::string> loadAsciiFormats(Points& points)
{
    std::vector<std::string> names;
    attempt([&] {
        const auto lines = points.cx.system.files.ReadLines(addinFile(points.cx, storeName));
        // Cleared only after the file has been read, so a failed read keeps the formats loaded
        // before.
        points.AsciiFormatCollection.clear();
        for (const std::string& line : lines) {
            if (const auto format = formatIn(line)) {
                points.AsciiFormatCollection.add(trim(format->ConfigName), *format);
                names.push_back(format->ConfigName);
            }
        }
    });
    return names;
}

void saveAsciiFormat(Context& cx, const FormatTexts& format)
{
    if (trim(format.name).empty())
        showBox(cx, BoxKind::Error, "Bitte Konfigurationsnamen angeben");
    else if (join(fieldsOf(format), "").find_first_of("|\r\n") != std::string::npos)
        showBox(cx, BoxKind::Error, "Das Zeichen \"|\" ist in einem Format nicht erlaubt");
    else if (!attempt([&] { store(cx, format); }))
        showBox(cx, BoxKind::Error, "Fehler bei Erstellung der FormatDatei");
}

const TypeAsciiFileFormat* chosenAsciiFormat(const Points& points)
{
    return points.AsciiFormatCollection.find(trim(points.cx.form().text("COMB_AsciiKonfig")));
}

} // namespace vexa
