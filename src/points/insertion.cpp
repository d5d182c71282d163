/*
 * Sends dropped files and symbols to the host as typed commands and completes the survey points
 * among them. Block_InsertFile resolves a code or a path and then branches to the DXF import, to a
 * survey point or to a plain drawing. For a survey point the order is placing, turning, numbering
 * and selecting, each step working on the block that the command left behind. System variables are
 * changed through scope objects whose lifetime spans the command. completeDroppedPoint does the
 * part that remains when the host has already inserted the block.
 */
#include "points/insertion.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/files.h"
#include "foundation/lisp_bridge.h"
#include "foundation/messages.h"
#include "points/auto_rotation.h"
#include "points/catalogue.h"
#include "points/collection.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

/// What the insertion of a dropped file sets for its time: no attribute dialog, and angles in radians.
struct InsertionVariables {
    explicit InsertionVariables(Context& cx)
        : attributeDialog(cx, "ATTDIA", 1), angleUnits(cx, "AUNITS", radians)
    {
    }

    // The value of AUNITS for radians. The rotation goes into the command as a bare number, which
    // the host reads in the current unit.
    static constexpr int radians = 3;
    SystemVariableScope attributeDialog;
    SystemVariableScope angleUnits;
};

// The two commands share the Lisp variable pickset. "_l" takes the entity created last, so nothing
// else may be drawn between the insertion and this call.
void selectLastEntity(Context& cx)
{
    cx.doc().SendCommand("(setq pickset (ssget \"_l\"))\r");
    cx.doc().SendCommand("(sssetfirst pickset pickset)\r");
}

// A code that follows the plan scale takes precedence over the settings for traffic signs. Those
// apply only while their box is ticked, and other codes get 1.
double insertionScale(const Points& points, const std::string& code)
{
    const Context& cx = points.cx;
    if (Block_IsScaleToPlanscale(points, code))
        return cx.planToDrawing(1);
    if (!cx.form().ticked("CHK_Config_Verkehr_SymbScaleFromTREL"))
        return 1;
    const TrafficSignType type = Block_GetTrafficSignType(points, code);
    return type == TrafficSignType::Sign   ? TrelCfg_GetSymbolScale2(cx)
           : type == TrafficSignType::View ? TrelCfg_GetSymbolScale1(cx)
           : type == TrafficSignType::Post ? TrelCfg_GetSymbolScale0(cx)
                                           : 1;
}

/// The preset moves on only where the block has taken it.
void giveNextNumber(Points& points, AcadBlockReference& block)
{
    // The preset is number and community in one text. "122@53122" becomes "123@53122" once the
    // block holds both values.
    const std::string text = Config_GetPointVorgabePNr(points.cx);
    const NumberPreset preset = NumberPreset::of(text);
    if (text.empty() || Point_AttributeValue(points, block, "PNR", {preset.number}).value != preset.number)
        return;
    // An empty value, from the preset or from the block, does not hold the number back; only a
    // different community does.
    const std::string kgNumber =
        preset.kgNumber.empty() ? "" : Point_AttributeValue(points, block, "KGNR", {preset.kgNumber}).value;
    if (kgNumber.empty() || kgNumber == preset.kgNumber)
        Config_SetPointVorgabePNr(points.cx, preset.next().text());
}

/// The block that the user has placed; nothing where that was cancelled.
Ref<AcadBlockReference> insertAtPrompt(Context& cx, const std::string& path, const std::string& scale,
                                       const std::string& rotation)
{
    const InsertionVariables variables(cx);
    // New entities are appended to model space, so what stands from this index on came from the
    // command. The count must be taken before sending.
    const std::size_t before = cx.modelSpace().Count();
    // _S and _R answer scale and rotation in advance, which leaves the insertion point to the
    // user.
    cx.doc().SendCommand(fmt::format("_-insert\r{}\r_S\r{}\r_R\r{}\r", path, scale, rotation));
    const Entities added = cx.modelSpace().Items(before);
    return added.empty() ? nullptr : as<AcadBlockReference>(added.front());
}

void insertPoint(Points& points, const std::string& path, const std::string& code)
{
    Context& cx = points.cx;
    // With ATTREQ at 0 the host fills attributes with their defaults and asks nothing; the number
    // is entered afterwards.
    const SystemVariableScope noAttributePrompts(cx, "ATTREQ", 0);
    if (const auto block = insertAtPrompt(cx, path, lispNumber(insertionScale(points, code)),
                                          lispNumber(Config_GetBlockInsertRotation(cx)))) {
        // Follows the placing, because the rule is applied to a block that already stands in the
        // drawing. Selecting comes last.
        SymbAutoRotate_Apply(points, *block);
        giveNextNumber(points, *block);
        selectLastEntity(cx);
    }
}

bool importDxf(Context& cx, const std::string& source)
{
    const InsertionVariables variables(cx);
    const auto answer =
        cx.utility().GetString("\rDXF vor einlesen konvertieren (Entities only) N/<J>: ", false);
    if (!answer)
        return false;
    // Drops the underscore of an international answer: "_Yes" gives "Y", "nein" gives "N". Just
    // pressing Enter gives an empty letter and means yes.
    const std::string letter = toUpper(answer->substr(answer->starts_with('_') ? 1 : 0, 1));
    const auto path =
        letter.empty() || letter == "J" || letter == "Y" ? DXF_ConvertEntitiesOnly(cx, source) : source;
    if (!path) {
        cx.utility().Prompt(
            fmt::format("\rKeine Objekte aus {} eingelesen: die Datei hat keinen Abschnitt ENTITIES, "
                        "oder die Kopie ließ sich nicht schreiben\r\n",
                        fileNameOf(source)));
        return false;
    }

    const ForwardingOff forwardingOff(cx);
    // The path stands in a Lisp string, where a backslash begins an escape, so it is written with
    // forward slashes.
    cx.doc().SendCommand(fmt::format("(command \"_dxfin\" {})\r", lispString(replaceAll(*path, "\\", "/"))));
    return true;
}

} // namespace

bool Block_InsertFile(Points& points, std::string_view pathOrCode)
{
    Context& cx = points.cx;
    const auto symbol = points.symbolFile(pathOrCode);
    // The symbol's drawing wins if it exists; otherwise the argument itself is taken as a path.
    const std::string path = symbol && KVT_FS_FileExists(cx, *symbol) ? *symbol : std::string(pathOrCode);
    // What followed a line break in the name would be typed as a command.
    if (!KVT_FS_FileExists(cx, path) || path.find_first_of("\r\n") != path.npos)
        return false;

    // Makes the host take file names from the command text and not open a dialog, which would
    // leave the command waiting.
    const SystemVariableScope noFileDialogs(cx, "FILEDIA", 0);
    const std::string file = fileNameOf(path);
    // The bare file name serves as the code. A drawing from any folder is treated as a survey
    // point if the catalogue knows its name.
    const std::string name = file.substr(0, file.rfind('.'));
    if (hasExtension(path, ".DXF"))
        return importDxf(cx, path);
    if (Block_IsVexaPoint(points, name))
        insertPoint(points, path, name);
    else
        insertAtPrompt(cx, path, "1", "0.0");
    // Holds even when the user cancelled the placing, since the command was sent.
    return true;
}

// Unlike an insertion by Block_InsertFile, this gives no number and leaves the traffic sign scales
// aside.
void completeDroppedPoint(Points& points, AcadBlockReference& block)
{
    if (!Block_IsVexaPoint(points, block.Name()))
        return;
    const double scale = Block_IsScaleToPlanscale(points, block.Name()) ? points.cx.planToDrawing(1) : 1;
    attempt([&] { block.SetScaleFactors({scale, scale, scale}); });
    SymbAutoRotate_Apply(points, block);
    selectLastEntity(points.cx);
}

std::optional<std::string> DXF_ConvertEntitiesOnly(Context& cx, const std::string& source, std::string copy)
{
    TextFile file;
    // A file that cannot be read leaves the lines empty, which ends in the same result as a
    // missing section.
    attempt([&] { file = cx.system.files.ReadText(source); });
    std::vector<std::string>& lines = file.lines;
    const auto entities = std::ranges::find(lines, "ENTITIES");
    // The default name is formed at the last dot of the path. Without a dot in the file name, that
    // could be one in a folder's name.
    if (entities == lines.end() || (copy.empty() && !contains(fileNameOf(source), ".")))
        return {};
    // Inserted just behind the last dot: "plan.dxf" becomes "plan.EntOnly.dxf".
    if (copy.empty())
        copy = std::string(source).insert(source.rfind('.') + 1, "EntOnly.");

    if (KVT_FS_FileExists(cx, copy)) {
        cx.form().bringToFront();
        if (showBox(cx, BoxKind::Question, copy + " existiert bereits\r\nUeberschreiben ?",
                    BoxButtons::YesNo) == BoxAnswer::No)
            return copy;
    }
    // Everything before the name ENTITIES goes, including the lines that open its section. These
    // three lines open it again: group code 0 with SECTION, then code 2, whose value is the name
    // that follows.
    lines.insert(lines.erase(lines.begin(), entities), {"  0", "SECTION", "  2"});
    // A drawing of today is UTF-8, and its copy stays so.
    return attempt([&] { cx.system.files.WriteText(copy, lines, file.encoding); }) ? std::optional(copy)
                                                                                   : std::nullopt;
}

} // namespace vexa
