/*
 * Reads the definition files beside the symbol drawings into a catalogue of codes and answers
 * questions about a code from it. Point_InitCollections fills the catalogue in the shared Points
 * first and then derives the placeholders and the groups from it. The lookups further down do not
 * load anything themselves, so before that call they find no code. A bad number or a doubled
 * attribute raises HostError, which costs that one definition and not the whole catalogue. The two
 * scale functions at the end depend on the drawing's scale alone.
 */
#include "points/catalogue.h"

#include "foundation/files.h"
#include "foundation/geometry.h"
#include "foundation/messages.h"
#include "foundation/tokens.h"
#include "platform/numbers.h"

#include <algorithm>

namespace vexa {
namespace {

// Length of ".dwg" and of ".cfg", dot included; cutting it off a path is right for extensions of
// three letters.
constexpr std::size_t extensionSize = 4;

// Turns a failed conversion into an error that quotes the whole line, so that the debug list shows
// which setting was wrong.
template <class T>
T required(const std::optional<T>& value, const std::string& line)
{
    if (!value)
        throw HostError("Ungültige Zahl in der Zeile \"" + line + '"', 13);
    return *value;
}

// Enters the names found between < and > under themselves. Empty brackets give no placeholder.
void addPlaceholders(Type2Block& block, const std::string& pattern)
{
    for (int i = 0; i < KVT_STR_TokenUBound(pattern, "<"); ++i)
        if (const std::string name = trim(KVT_STR_GetTokensFrom(pattern, i, "<", ">")); !name.empty())
            block.Properties.add(name, {name});
}

// The separator is "-" as soon as a hyphen stands directly before a placeholder, otherwise "*".
// "<a>-<b>" thus becomes "<A>-<B>", cut at "-"; "<a>*<b>" is cut at "*".
Template templateOf(const std::string& text)
{
    const std::string upper = toUpper(text);
    const std::string separator = contains(text, "-<") ? "-" : "*";
    return {upper, separator, split(upper, separator)};
}

/// ATT:name{flag}{tag template}{text template}
void addAttribute(Type2Block& block, const std::string& line)
{
    // Index 0 is the flag, 1 the tag template and 2 the text template.
    const auto field = [&](int index) { return KVT_STR_GetTokensFrom(line, index, "{", "}"); };
    // AttIndex is the number of attributes already taken, so the first gets 0 and the order of the
    // ATT lines counts. Visibility can be switched where the flag is exactly "V" and the text
    // template has a single placeholder.
    const Type2BlockAttributes attribute{
        .AttName = trim(KVT_STR_GetToken(line.substr(line.find(':') + 1), 0, "{")),
        .AttIndex = block.Attributes.size(),
        .TagString = templateOf(field(1)),
        .TextString = templateOf(field(2)),
        .AttVisibleEnable = field(0) == "V" && std::ranges::count(field(2), '<') == 1};
    if (!block.Attributes.add(attribute.AttName, attribute))
        throw HostError("Das Attribut \"" + attribute.AttName + "\" ist doppelt angegeben", 457);
    addPlaceholders(block, field(1));
    addPlaceholders(block, field(2));
}

// Keys are compared in upper case, and an unknown key is passed over without an error. ATT gets
// the whole line, because its braces are taken apart in addAttribute.
void readSetting(Type2Block& block, const std::string& line)
{
    const std::string key = toUpper(KVT_STR_GetToken(line, 0, ":"));
    const std::string value = trim(KVT_STR_GetToken(line, 1, ":"));
    // Two steps can fail here, reading the number and fitting it into 16 bits; both end in the
    // same error.
    const auto wholeNumber = [&] { return required(toInt16(required(parseEitherMark(value), line)), line); };
    if (key == "GROUP")
        block.GroupName = value;
    else if (key == "WIPEOUT")
        block.WipeOut = value;
    else if (key == "SCALETOPLANSCALE")
        block.ScaleToPlanscale = wholeNumber();
    else if (key == "OUTPUTTOASCII")
        block.OutputToAscii = wholeNumber();
    else if (key == "ISLABEL")
        block.IsLabel = wholeNumber();
    else if (key == "AUTOROTATE")
        block.AutoRotate = required(toInt16(leadingNumber(value)), line);
    else if (key == "AUTOROTATEANGLE")
        block.AutoRotateAngleRad = required(parseEitherMark(value), line) * pi / 180;
    else if (key == "ATT")
        addAttribute(block, line);
}

// A drawing without a definition file of the same name is no point code and is skipped.
void Point_CreateBlocksCollection(Points& points, std::string_view symbolDir)
{
    for (const std::string& drawing : BlockDir_GetDwgFiles(points.cx, symbolDir)) {
        const std::string definition = drawing.substr(0, drawing.size() - extensionSize) + ".cfg";
        if (!KVT_FS_FileExists(points.cx, definition))
            continue;
        // The try stands inside the loop so that the remaining definitions are still read after a
        // failure.
        try {
            Type2Block block = Point_ReadBlockConfig(points.cx, definition);
            block.DrawingFile = drawing;
            points.BlockCatalogue.add(trim(block.BlockName), block);
        } catch (const HostError& error) {
            Debug_Print(points.cx, definition + ": " + error.what());
        }
    }
}

void Point_CreatePropertiesCollection(Points& points)
{
    for (const Type2Block& block : points.BlockCatalogue)
        for (const Type2BlockProperties& property : block.Properties)
            points.BlockProperties.add(property.PropName, property);
}

// Relies on add leaving an existing group as it is, since the names gathered so far are in it. The
// find after it can then be dereferenced without a check.
void Point_CreateGroupsCollection(Points& points)
{
    for (const Type2Block& block : points.BlockCatalogue) {
        points.BlockGroups.add(block.GroupName, {});
        Type2BlockGroups& group = *points.BlockGroups.find(block.GroupName);
        group.GroupName = block.GroupName;
        group.BlockNameList.push_back(block.BlockName);
    }
}

} // namespace

// Gives the path as built from the definition's name, without looking whether the drawing exists;
// Block_InsertFile checks that.
std::optional<std::string> Points::symbolFile(std::string_view blockName) const
{
    const Type2Block* block = BlockCatalogue.find(blockName);
    return block ? std::optional(block->BlockFullName) : std::nullopt;
}

// A folder that yielded no code leaves the catalogue empty, so the next call reads it again.
void Point_InitCollections(Points& points, std::string_view symbolDir)
{
    if (!points.BlockCatalogue.empty())
        return;
    Point_CreateBlocksCollection(points, symbolDir);
    Point_CreatePropertiesCollection(points);
    Point_CreateGroupsCollection(points);
}

Type2Block Point_ReadBlockConfig(const Context& cx, const std::string& path)
{
    const std::string stem = path.substr(0, path.size() - extensionSize);
    // The code's name keeps its spelling while the path is put in upper case: "Ab.cfg" gives the
    // name "Ab" and a path ending in "AB.DWG".
    Type2Block block{
        .BlockName = fileNameOf(stem), .Description = path, .BlockFullName = toUpper(stem) + ".DWG"};
    // A comment needs its # in the first column; with a blank before it, a line containing a colon
    // is read as a setting.
    for (const std::string& line : cx.system.files.ReadLines(path))
        if (contains(line, ":") && !line.starts_with('#'))
            readSetting(block, line);
    return block;
}

bool Block_IsVexaPoint(const Points& points, std::string_view blockName)
{
    return points.BlockCatalogue.find(blockName) != nullptr;
}

bool Block_IsScaleToPlanscale(const Points& points, std::string_view blockName)
{
    const Type2Block* block = points.BlockCatalogue.find(blockName);
    return block && block->ScaleToPlanscale > 0;
}

bool Block_IsOutputToAscii(const Points& points, std::string_view blockName)
{
    const Type2Block* block = points.BlockCatalogue.find(blockName);
    return block && block->OutputToAscii > 0;
}

Ref<AcadBlockReference> asSurveyPoint(const Points& points, const Ref<AcadEntity>& entity)
{
    auto block = as<AcadBlockReference>(entity);
    return block && Block_IsVexaPoint(points, block->Name()) ? block : nullptr;
}

// The two fixed names are tested before the group, so they stay View and Post even in a group of
// traffic signs. A name that the catalogue lacks gives None in any case.
TrafficSignType Block_GetTrafficSignType(const Points& points, std::string_view blockName)
{
    const Type2Block* block = points.BlockCatalogue.find(blockName);
    if (!block)
        return TrafficSignType::None;
    if (equalsIgnoreCase(blockName, "VT_VZ_MASTSICHT"))
        return TrafficSignType::View;
    if (equalsIgnoreCase(blockName, "AL_AL_MAST_ALLGEMEIN"))
        return TrafficSignType::Post;
    return contains(toUpper(block->GroupName), "VERKEHRSZEICHEN") ? TrafficSignType::Sign
                                                                  : TrafficSignType::None;
}

std::optional<std::string> Point_GetBlockNameFromCode(const Points& points, std::string_view code)
{
    const Type2Block* block = points.BlockCatalogue.find(trim(code));
    return block ? std::optional(block->BlockName) : std::nullopt;
}

double Scale_FromPlanscale(const Context& cx, double planScale)
{
    return cx.DWGProperties.DWGMassStab == 0 ? planScale : cx.planToDrawing(planScale);
}

// At a drawing scale of 500, a block scale of 0.5 gives 0.5 * 1000 / 500 = 1. A scale of 0 means
// that none is set; the value then passes unchanged and the division by zero is avoided.
double Scale_ToPlanscale(const Context& cx, double blockScale)
{
    return cx.DWGProperties.DWGMassStab == 0 ? blockScale : blockScale * 1000 / cx.DWGProperties.DWGMassStab;
}

} // namespace vexa
