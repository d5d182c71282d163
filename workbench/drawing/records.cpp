/*
 * Fills a drawing with the records that its file and its entities rely on, and answers questions
 * about layers, blocks, groups and user coordinates from them. Records are looked up by name
 * before they are added, so those already there keep their values. A block and its layout point at
 * each other by handle, and layers point at a plot style found through the root dictionary, so the
 * dictionaries must be complete before layers can get their style.
 */
#include "workbench/drawing/records.h"

#include "platform/text.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/shapes.h"

#include <fmt/core.h>

#include <array>
#include <map>
#include <unordered_set>

namespace vexa::workbench {
namespace {

// Gaps are negative, so the pattern length adds absolute values: 4, -1, 0, -1 gives 6. No dashes
// at all give a continuous line.
Tags linetypeTags(const std::string& description, const std::vector<double>& dashes)
{
    double length = 0;
    for (const double dash : dashes)
        length += std::abs(dash);
    Tags tags = {{70, 0}, {3, description}, {72, 65}, {73, static_cast<int>(dashes.size())}, {40, length}};
    for (const double dash : dashes)
        tags.insert(tags.end(), {{49, dash}, {74, 0}});
    return tags;
}

Tags textStyleTags()
{
    return {{70, 0}, {40, 0.0}, {41, 1.0}, {50, 0.0}, {71, 0}, {42, 2.5}, {3, "arial.ttf"}, {4, ""}};
}

void ensure(Drawing& drawing, Table table, std::string_view name, const Tags& tags)
{
    if (!drawing.record(table, name))
        drawing.put(table, name, tags);
}

void ensureLayout(Drawing& drawing, Handle layouts, std::string_view blockName, const std::string& name,
                  int tab)
{
    const Record& block = addBlock(drawing, blockName);
    if (drawing.record(handleAt(block.tags, 340)))
        return;
    // The order matters: codes such as 1 and 70 occur twice, and only the subclass marker before
    // them tells the plot settings' value from the layout's. For tab 0 the first 70 is 1024, the
    // second 1.
    Tags tags = {{subclassCode, "AcDbPlotSettings"},
                 {1, ""},
                 {2, "none_device"},
                 {4, ""},
                 {6, ""},
                 {44, 297.0},
                 {45, 210.0},
                 {142, 1.0},
                 {143, 1.0},
                 {70, tab == 0 ? 1024 : 0},
                 {72, 1},
                 {74, 5},
                 {subclassCode, "AcDbLayout"},
                 {1, name},
                 {70, 1},
                 {71, tab}};
    addPoint(tags, 10, Point2{});
    addPoint(tags, 11, Point2{297, 210});
    tags.push_back({330, handleText(block.handle)});
    const Handle layout = ensureEntry(drawing, layouts, name, "LAYOUT", tags);
    // The layout names its block under 330; now the block names the layout under 340, which is
    // what the test above looks for.
    drawing.editRecord(block.handle, [&](Record& changed) { setTag(changed.tags, 340, handleText(layout)); });
}

void completeObjects(Drawing& drawing)
{
    if (!drawing.record(Table::Object, "DICTIONARY"))
        drawing.add(Record{.name = "DICTIONARY", .tags = dictionaryTags()});
    const Handle root = rootDictionary(drawing).handle;
    ensureEntry(drawing, root, groupDictionary, "DICTIONARY", dictionaryTags());
    ensureEntry(drawing, root, variableDictionary, "DICTIONARY", dictionaryTags());

    const Handle layouts = ensureEntry(drawing, root, "ACAD_LAYOUT", "DICTIONARY", dictionaryTags());
    ensureLayout(drawing, layouts, modelSpaceName, "Model", 0);
    ensureLayout(drawing, layouts, paperSpaceName, "Layout1", 1);

    // Asked before the entry is made, so that the default style is appended once; otherwise a
    // dictionary already there would gain these tags again with each call.
    if (!lookUp(drawing, drawing.record(root), "ACAD_PLOTSTYLENAME")) {
        const Handle styles =
            ensureEntry(drawing, root, "ACAD_PLOTSTYLENAME", "ACDBDICTIONARYWDFLT", dictionaryTags());
        const Handle normal = ensureEntry(drawing, styles, "Normal", "ACDBPLACEHOLDER", {});
        drawing.editRecord(styles, [&](Record& changed) {
            changed.tags.insert(changed.tags.end(),
                                {{subclassCode, "AcDbDictionaryWithDefault"}, {340, handleText(normal)}});
        });
    }
}

/// Other programs refuse a layer that points to no plot style.
void givePlotStyle(Drawing& drawing, const Record& layer)
{
    // Does nothing while the "Normal" style is missing, so a layer added before the dictionaries
    // exist goes without one until completeDrawing passes over the layers. A layer that has a 390
    // keeps it.
    const Record* root = drawing.record(Table::Object, "DICTIONARY");
    const Record* normal = lookUp(drawing, lookUp(drawing, root, "ACAD_PLOTSTYLENAME"), "Normal");
    if (normal && !findTag(layer.tags, 390))
        drawing.editRecord(layer.handle,
                           [&](Record& changed) { setTag(changed.tags, 390, handleText(normal->handle)); });
}

} // namespace

std::span<const SymbolTable> symbolTables()
{
    static constexpr SymbolTable tables[] = {{Table::Viewport, "VPORT", "AcDbViewportTableRecord"},
                                             {Table::Linetype, "LTYPE", "AcDbLinetypeTableRecord"},
                                             {Table::Layer, "LAYER", "AcDbLayerTableRecord"},
                                             {Table::TextStyle, "STYLE", "AcDbTextStyleTableRecord"},
                                             {Table::View, "VIEW", "AcDbViewTableRecord"},
                                             {Table::Ucs, "UCS", "AcDbUCSTableRecord"},
                                             {Table::Application, "APPID", "AcDbRegAppTableRecord"},
                                             {Table::DimStyle, "DIMSTYLE", "AcDbDimStyleTableRecord"},
                                             {Table::Block, "BLOCK_RECORD", "AcDbBlockTableRecord"}};
    return tables;
}

// The objects come before the layers, which need the plot style made there. The layouts also bring
// in the model and paper space blocks.
void completeDrawing(Drawing& drawing)
{
    for (const SymbolTable& table : symbolTables())
        ensure(drawing, Table::TableHead, table.type, {});
    for (const char* name : {"ByBlock", "ByLayer", "Continuous"})
        ensure(drawing, Table::Linetype, name, linetypeTags("", {}));
    ensure(drawing, Table::TextStyle, "Standard", textStyleTags());
    registerApplication(drawing, "ACAD");
    ensure(drawing, Table::DimStyle, "Standard", {{70, 0}, {41, 2.5}, {140, 2.5}, {147, 0.625}, {271, 2}});
    completeObjects(drawing);

    // With these present, setting one and setting it back leaves no trace.
    ensure(drawing, Table::Header, "$CLAYER", {{8, "0"}});
    ensure(drawing, Table::Header, "$DIMSTYLE", {{2, "Standard"}});
    ensure(drawing, Table::Header, "$DIMSCALE", {{40, 1.0}});

    addLayer(drawing, "0");
    // The header may name a current layer that the table lacks.
    addLayer(drawing, currentLayer(drawing));
    for (const Record* layer : drawing.records(Table::Layer))
        givePlotStyle(drawing, *layer);
    for (const Record* block : drawing.records(Table::Block))
        addBlock(drawing, block->name);
}

void defineWhatIsNamed(Drawing& drawing, const Entity& entity)
{
    // A linetype that loadLinetype does not know is still defined, but without dashes, so that the
    // entity's name for it leads to a record.
    forEachNamed(entity, [&](Table table, const std::string& name) {
        if (table == Table::Layer)
            addLayer(drawing, name);
        else if (table == Table::Linetype && !loadLinetype(drawing, name))
            ensure(drawing, Table::Linetype, name, linetypeTags("", {}));
        else if (table == Table::TextStyle)
            ensure(drawing, Table::TextStyle, name, textStyleTags());
        else if (table == Table::Application)
            registerApplication(drawing, name);
    });
}

void registerApplication(Drawing& drawing, std::string_view name)
{
    if (!drawing.record(Table::Application, name))
        drawing.put(Table::Application, name, {{70, 0}});
}

// As '*' is refused, the names of anonymous blocks fail here. The length counts bytes, so in UTF-8
// an "ä" takes two of the 255.
bool isValidName(std::string_view name)
{
    constexpr std::size_t longest = 255;
    // As unsigned char, the bytes of non-ASCII letters are 128 and more; as negative signed values
    // they would pass for control characters.
    return !trim(name).empty() && name.size() <= longest &&
           name.find_first_of("<>/\\\":;?*|,=`") == name.npos &&
           std::ranges::none_of(name, [](unsigned char c) { return c < ' '; });
}

bool isStandardLineweight(int weight)
{
    // Must stay in ascending order for the binary search. Positive values are hundredths of a
    // millimetre, so 25 is 0.25 mm; -1 is by layer, -2 by block and -3 the default.
    constexpr std::array weights = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                    50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    return std::ranges::binary_search(weights, weight);
}

const Record& addLayer(Drawing& drawing, std::string_view name)
{
    if (const Record* layer = drawing.record(Table::Layer, name))
        return *layer;
    drawing.put(Table::Layer, name, {{70, 0}, {62, 7}, {6, "Continuous"}, {370, -3}});
    const Record& layer = *drawing.record(Table::Layer, name);
    givePlotStyle(drawing, layer);
    return layer;
}

std::string currentLayer(const Drawing& drawing)
{
    const std::string name = textAt(drawing.tags(Table::Header, "$CLAYER"), 8);
    return name.empty() ? "0" : name;
}

bool isShown(TagView layer)
{
    // A layer that is off keeps its colour as a negative number: -7 is colour 7, switched off.
    // Frozen is one bit of the flags, so 5 means frozen and locked.
    return !(intAt(layer, 70) & frozenFlag) && intAt(layer, 62) >= 0;
}

bool isShown(const Drawing& drawing, const Entity& entity)
{
    return entity.visible && isShown(drawing.tags(Table::Layer, entity.layer));
}

bool isLocked(const Drawing& drawing, const Entity& entity)
{
    return intAt(drawing.tags(Table::Layer, entity.layer), 70) & lockedFlag;
}

// Only builds the entity; the drawing is not changed. "ByLayer" becomes an empty linetype, which
// forEachNamed takes as none named.
Entity newEntity(const Drawing& drawing, Shape shape)
{
    const std::string linetype = textAt(drawing.tags(Table::Header, "$CELTYPE"), 6);
    return {.owner = drawing.modelSpace(),
            .layer = currentLayer(drawing),
            .linetype = equalsIgnoreCase(linetype, "ByLayer") ? "" : linetype,
            .color = intAt(drawing.tags(Table::Header, "$CECOLOR"), 62, acByLayer),
            .shape = std::move(shape)};
}

// Matched in any case, so "dashed" finds "DASHED". True means that the linetype is known here; one
// that the drawing already has under that name keeps its own pattern.
bool loadLinetype(Drawing& drawing, std::string_view name)
{
    static const std::map<std::string, std::pair<const char*, std::vector<double>>> linetypes = {
        {"DASHED", {"Gestrichelt __ __ __", {3, -1.5}}},
        {"HIDDEN", {"Verdeckt _ _ _ _", {1.5, -0.75}}},
        {"DOT", {"Punktiert . . . .", {0, -1}}},
        {"DASHDOT", {"Strichpunktiert __ . __ .", {4, -1, 0, -1}}},
        {"DIVIDE", {"Strich-Zweipunkt __ . . __", {4, -1, 0, -1, 0, -1}}},
        {"CENTER", {"Mittellinie ____ _ ____", {8, -1.5, 1.5, -1.5}}}};
    const auto found = linetypes.find(toUpper(name));
    if (found != linetypes.end())
        ensure(drawing, Table::Linetype, found->first,
               linetypeTags(found->second.first, found->second.second));
    return found != linetypes.end();
}

const Record& addBlock(Drawing& drawing, std::string_view name)
{
    ensure(drawing, Table::Block, name, {});
    const Record& block = *drawing.record(Table::Block, name);
    // The spaces start with '*' too but must not be flagged as anonymous: "*U12" gets 1, model
    // space 0.
    const bool anonymous = name.starts_with('*') && !isSpace(block);
    ensure(drawing, Table::BlockBegin, name, {{70, anonymous ? 1 : 0}, {10, 0.0}, {20, 0.0}, {30, 0.0}});
    ensure(drawing, Table::BlockEnd, name, {});
    return block;
}

bool isSpace(const Record& block)
{
    // Model space has to match as a whole, paper space only by its beginning, so that further
    // paper spaces with a number appended count too.
    const std::string name = toUpper(block.name);
    return name == toUpper(modelSpaceName) || name.starts_with(toUpper(paperSpaceName));
}

std::string anonymousBlockName(Drawing& drawing, std::string_view prefix)
{
    std::string name;
    // Each try uses up a handle. The block itself is not added here.
    do
        name = fmt::format("{}{}", prefix, drawing.newHandle());
    while (drawing.record(Table::Block, name));
    return name;
}

// Keeps the group's order, since the set only tells whether a member came before: handles A, B, A
// give A, B. A handle that finds no entity is passed over.
std::vector<const Entity*> membersOf(const Drawing& drawing, const Record& group)
{
    std::vector<const Entity*> members;
    std::unordered_set<const Entity*> seen;
    for (const Tag& tag : group.tags) {
        const Entity* member = tag.code == 340 ? drawing.find(parseHandle(stringOf(tag))) : nullptr;
        if (member && seen.insert(member).second)
            members.push_back(member);
    }
    return members;
}

// The z axis follows from the other two: x (0, 1, 0) and y (-1, 0, 0) give z (0, 0, 1), the world
// turned by 90 degrees. Axes missing from the header are the world's.
Transform currentUcs(const Drawing& drawing)
{
    const Point3 x = unit(pointAt(drawing.tags(Table::Header, "$UCSXDIR"), 10, {1, 0, 0}));
    const Point3 y = unit(pointAt(drawing.tags(Table::Header, "$UCSYDIR"), 10, {0, 1, 0}));
    return {pointAt(drawing.tags(Table::Header, "$UCSORG"), 10), x, y, cross(x, y)};
}

} // namespace vexa::workbench
