#include "points/ascii_exchange.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/files.h"
#include "foundation/layers.h"
#include "foundation/messages.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "points/ascii_formats.h"
#include "points/ascii_lines.h"
#include "points/catalogue.h"
#include "points/collection.h"
#include "points/point_data.h"
#include "points/writer.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

namespace vexa {
namespace {

constexpr std::string_view fileControl = "TXT_AsciiImport_FileName";
constexpr std::string_view importTitle = "Import Punkte";

struct ImportLayer {
    std::string name;
    int color = 0;
    bool perCode = false;

    /// A code may hold characters that no layer name may; the point keeps its code as it came.
    std::string of(const TypeVexaPoint& point) const
    {
        return Acad_LayerNameOf(perCode ? name + '_' + point.PointCode : name);
    }
};

ImportLayer importLayer(const Context& cx)
{
    const bool perCode = cx.form().ticked("CHK_Config_PntImportActiveLayerPlusBlockName");
    if (cx.form().ticked("CHK_Config_PntImportActiveLayer"))
        return {Config_GetActiveLayerName(cx), cx.doc().ActiveLayer()->Color(), perCode};
    return {cx.form().text("TXT_Config_ASCIIImportLayer(0)"),
            toInt16(leadingNumber(cx.form().text("TXT_Config_ASCIIImportLayer(1)"))).value_or(0), perCode};
}

std::string lineCount(int lines)
{
    return fmt::format("{} {}", lines, lines == 1 ? "Zeile" : "Zeilen");
}

struct ImportCount {
    int points = 0;
    int passedOver = 0; ///< lines without a whole position
    int notPlaced = 0;
    std::string firstNotPlaced; ///< its line, and why
    int mixedFrom = 0;          ///< the first line in UTF-8 of a file that is read as Windows-1252

    std::string message() const
    {
        std::string text = fmt::format("{} Punkte importiert", points);
        if (passedOver > 0)
            text += fmt::format(", {} ohne Rechts- oder Hochwert übersprungen", lineCount(passedOver));
        if (notPlaced > 0)
            text +=
                fmt::format(", {} {} nicht eingefügt ({}{})", notPlaced, notPlaced == 1 ? "Punkt" : "Punkte",
                            notPlaced == 1 ? "" : "zuerst ", firstNotPlaced);
        if (mixedFrom > 0)
            text += fmt::format(
                "\r\nDie Datei ist nur teils UTF-8 (zuerst Zeile {}) und daher ganz als "
                "Windows-1252 gelesen: Umlaute der UTF-8-Zeilen stehen verfälscht in der Zeichnung.",
                mixedFrom);
        return text;
    }
};

ImportCount importLines(Points& points, const std::vector<std::string>& lines,
                        const TypeAsciiFileFormat& format)
{
    Context& cx = points.cx;
    if (cx.doc().ActiveLayer()->Lock())
        throw HostError("Der aktuelle Layer ist gesperrt");
    // The writer makes each new layer current; the next import must again begin from the user's.
    const DrawingStateScope drawingState(cx);
    const ImportLayer layer = importLayer(cx);
    const int decimals = Config_GetDezimalPlacesHeight(cx);

    ImportCount count;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Acad_ProgressPrompt(cx, 10, false, importTitle);
        try {
            const bool blank = lines[i].find_first_not_of(" \t\x1A") == std::string::npos;
            const PositionGiven given = blank ? PositionGiven() : positionIn(lines[i], format);
            if (!given.easting && !given.northing) {
                // Old programs end a file with Ctrl-Z, which nobody counts as a line.
                count.passedOver += lines[i].find('\x1A') == std::string::npos;
                continue;
            }
            TypeVexaPoint point = parsePointLine(lines[i], format);
            if (!given.easting || !given.northing) {
                ++count.passedOver;
                continue;
            }
            point.PointHDecPlaces = decimals;
            try {
                Point_CreateOrUpdate(points, point, layer.of(point), layer.color);
                ++count.points;
            } catch (const HostError& error) {
                Debug_Print(cx, point.PointNumber + " nicht eingefuegt", error.number(), error.what());
                if (count.notPlaced++ == 0)
                    count.firstNotPlaced = fmt::format("Zeile {}: {}", i + 1, error.what());
            }
        } catch (const HostError& error) {
            Debug_Print(cx, pointNumberIn(lines[i], format) + " nicht eingefuegt", error.number(),
                        error.what());
            cx.utility().Prompt(fmt::format("\rImport in Zeile {} abgebrochen: {}\r\n", i + 1, error.what()));
            break;
        }
    }
    return count;
}

int exportDecimals(Context& cx, std::string_view control)
{
    if (trim(cx.form().text(control)).empty())
        cx.form().setText(control, "4");
    return wholeNumberField(cx, control, 0, mostDecimals);
}

/// The import keeps two things in the record only: the description, and a code that has no symbol.
void completeFromRecord(const Context& cx, TypeVexaPoint& point)
{
    const XData record = cx.doc().ObjectIdToObject(point.AcadObjectID)->GetXData(pointApplication);
    if (record.size() <= pointItem::code)
        return;
    if (point.PointDesc.empty())
        point.PointDesc = textOf(record[pointItem::description].value);
    const std::string code = trim(textOf(record[pointItem::code].value));
    if (!code.empty() && !equalsIgnoreCase(code, point.PointCode) &&
        equalsIgnoreCase(point.PointCode, trim(Config_GetDefaultCode(cx))))
        point.PointCode = code;
}

std::string nameOf(const TypeVexaPoint& point)
{
    return point.PointNumber.empty() ? '#' + point.AcadHandle : point.PointNumber;
}

/// The first character that the code page of point files lacks, where there is one.
std::optional<std::string> beyondCodePage(std::string_view text)
{
    if (isAscii(text))
        return std::nullopt;
    for (const char32_t character : toCharacters(text)) {
        const std::string one = toUtf8(std::u32string(1, character));
        if (character != U'?' && toWindows1252(one) == "?")
            return one;
    }
    return std::nullopt;
}

struct ExportedLines {
    std::vector<std::string> lines;
    int lossy = 0; ///< lines with characters that the file cannot hold
    std::string firstLoss;

    std::string message() const
    {
        std::string text = fmt::format("{} Punkte exportiert", lines.size());
        if (lossy > 0)
            text +=
                fmt::format(", {} davon mit Zeichen, die die Datei nicht fassen kann und die dort als „?“ "
                            "stehen (zuerst {})",
                            lossy, firstLoss);
        return text;
    }
};

ExportedLines exportLines(Points& points, const TypeAsciiFileFormat& format, ExportDecimals decimals)
{
    Context& cx = points.cx;
    ExportedLines exported;
    for (TypeVexaPoint point : points.PointCollection) {
        if (!Block_IsOutputToAscii(points, point.PointCode))
            continue;
        completeFromRecord(cx, point);
        try {
            exported.lines.push_back(pointLine(point, format, decimals));
        } catch (const HostError& error) {
            throw HostError(fmt::format("Punkt {}: {}", nameOf(point), error.what()));
        }
        if (const auto lost = beyondCodePage(exported.lines.back()); lost && exported.lossy++ == 0)
            exported.firstLoss = fmt::format("„{}“ bei Punkt {}", *lost, nameOf(point));
    }
    return exported;
}

/// Read as Windows-1252 byte by byte, a line is its bytes again.
bool isUtf8Line(const std::string& line)
{
    return !isAscii(line) && encodingOf(toWindows1252(line)) == TextEncoding::Utf8;
}

struct PointFile {
    std::vector<std::string> lines;
    int mixedFrom = 0; ///< as in `ImportCount`
};

/// Refuses what the import cannot read as text.
PointFile readPointFile(const Context& cx, const std::string& path)
{
    TextFile file = cx.system.files.ReadText(path);
    const bool marked =
        !file.lines.empty() && (file.lines[0].starts_with("ÿþ") || file.lines[0].starts_with("þÿ"));
    if (marked || std::ranges::any_of(file.lines, [](const std::string& line) {
            return contains(line, std::string_view("\0", 1));
        }))
        throw HostError(
            "Die Datei ist in UTF-16 geschrieben oder enthält Nullbytes; bitte als UTF-8 oder ANSI "
            "speichern");
    int mixedFrom = 0;
    if (file.encoding == TextEncoding::Windows1252)
        if (const auto utf8 = std::ranges::find_if(file.lines, isUtf8Line); utf8 != file.lines.end())
            mixedFrom = static_cast<int>(utf8 - file.lines.begin()) + 1;
    return {std::move(file.lines), mixedFrom};
}

} // namespace

void importPointFile(Points& points)
{
    Context& cx = points.cx;
    const Hourglass hourglass(cx);
    const ForwardingOff forwardingOff(cx);
    const AtScopeEnd closeProgress([&] { Acad_ProgressPrompt(cx, 1, true, importTitle); });

    const std::string path = cx.form().text(fileControl);
    if (path.empty()) {
        showBox(cx, BoxKind::Notice, "Bitte zu importierende Datei auswaehlen");
        return;
    }
    if (!KVT_FS_FileExists(cx, path)) {
        showBox(cx, BoxKind::Error, "Datei existiert nicht, bitte zu importierende Datei auswaehlen");
        return;
    }

    const TypeAsciiFileFormat* format = chosenAsciiFormat(points);
    if (!format) {
        showBox(cx, BoxKind::Error, "Import nicht ausgeführt: es ist kein Format gewählt");
        return;
    }
    ImportCount count;
    try {
        const PointFile file = readPointFile(cx, path);
        count = importLines(points, file.lines, *format);
        count.mixedFrom = file.mixedFrom;
    } catch (const HostError& error) {
        // A failure of a line ends the import within; what comes out here kept it from starting.
        showBox(cx, BoxKind::Error, fmt::format("Import nicht ausgeführt: {}", error.what()));
        return;
    }
    showBox(cx, BoxKind::Notice, count.message());
}

void exportPointFile(Points& points)
{
    Context& cx = points.cx;
    const auto tell = [&](std::string_view text) { showBox(cx, BoxKind::Notice, text); };
    const std::string path = cx.form().text(fileControl);
    if (path.empty())
        return tell("Bitte zu exportierende Datei auswaehlen");
    ExportDecimals decimals;
    try {
        decimals = {exportDecimals(cx, "TXT_ASCII_DezPlacesCoords"),
                    exportDecimals(cx, "TXT_ASCII_DezPlacesHeights")};
    } catch (const HostError& error) {
        showBox(cx, BoxKind::Error, fmt::format("Export nicht ausgeführt: {}", error.what()));
        return;
    }
    if (KVT_FS_FileExists(cx, path) &&
        showBox(cx, BoxKind::Question, "Datei existiert bereits, ueberschreiben?", BoxButtons::YesNo) ==
            BoxAnswer::No)
        return;
    const TypeAsciiFileFormat* format = chosenAsciiFormat(points);
    if (!format)
        return tell("Fehler beim Oeffnen der Datei");
    if (!Point_GetPointCollection(points, {.from = SelectFrom::Screen, .heightFromXData = true}))
        return tell("Fehler beim PunktSelection");

    ExportedLines exported;
    try {
        exported = exportLines(points, *format, decimals);
    } catch (const HostError& error) {
        showBox(cx, BoxKind::Error, fmt::format("Export abgebrochen. {}", error.what()));
        return;
    }
    try {
        cx.system.files.WriteLines(path, exported.lines);
        showBox(cx, exported.lossy > 0 ? BoxKind::Warning : BoxKind::Notice, exported.message());
    } catch (const HostError& error) {
        tell(fmt::format("Fehler beim Oeffnen der Datei\r\n{}", error.what()));
    }
}

} // namespace vexa
