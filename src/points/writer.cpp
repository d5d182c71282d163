/*
 * Writes survey points into the drawing as blocks with a data record and attributes, and exchanges
 * or rescales blocks that are there. A block that cannot be filled is deleted again, so no
 * half-written point stays behind. Changing a code inserts a successor and only notes the pair in
 * `ObjectIDsEdited`; the old block remains until `Point_DeleteObjectIDs` removes it. Until then
 * `successorOf` leads from the old id to the new block.
 */
#include "points/writer.h"

#include "foundation/blocks.h"
#include "foundation/configuration.h"
#include "foundation/layers.h"
#include "foundation/selection_sets.h"
#include "platform/numbers.h"
#include "points/attributes.h"
#include "points/catalogue.h"
#include "points/point_data.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

/// An attribute's state, carried over to the block of another code.
struct TypeVexaPointAttribute {
    Point3 AttPos;
    double AttPosRotation = 0;
    // The tag of the reference itself, which may differ from the definition's tag under which the
    // entry is kept.
    std::string AttTagString;
    std::string AttTextString;
    bool AttVisible = true;
};

using PointAttributes = KeyedCollection<TypeVexaPointAttribute>;

/// A reference's own tag may hold a value, so its attributes go by these.
std::vector<std::string> Block_GetAttDefTags(Context& cx, const std::string& blockName)
{
    std::vector<std::string> tags;
    // An unknown block name gives an empty list, and then no attributes are saved.
    if (const auto definition = cx.doc().Blocks().Item(blockName))
        for (const auto& entity : definition->Items())
            if (const auto attribute = as<AcadAttribute>(entity))
                tags.push_back(trim(attribute->TagString()));
    return tags;
}

PointAttributes savedAttributes(Context& cx, const AcadBlockReference& block)
{
    const auto tags = Block_GetAttDefTags(cx, block.Name());
    const auto attributes = block.GetAttributes();
    PointAttributes saved;
    // Definition and reference are matched by position, so this relies on both listing their
    // attributes in the same order. Where the counts differ, the surplus of the longer list is
    // dropped.
    for (std::size_t i = 0; i < std::min(tags.size(), attributes.size()); ++i) {
        const AcadAttributeReference& a = *attributes[i];
        saved.add(tags[i], {a.InsertionPoint(), a.Rotation(), a.TagString(), a.TextString(), a.Visible()});
    }
    return saved;
}

// Expects a freshly inserted block, whose attributes still bear the tags of their definition. Each
// is looked up by that tag before the old reference's tag replaces it. Attributes that the old
// block did not have stay as inserted.
void restoreAttributes(const AcadBlockReference& block, const PointAttributes& saved)
{
    for (const auto& attribute : block.GetAttributes()) {
        if (const TypeVexaPointAttribute* old = saved.find(trim(attribute->TagString()))) {
            attribute->SetInsertionPoint(old->AttPos);
            attribute->SetRotation(old->AttPosRotation);
            attribute->SetTagString(old->AttTagString);
            attribute->SetTextString(old->AttTextString);
            attribute->SetVisible(old->AttVisible);
        }
    }
}

XData recordFor(const Context& cx, const TypeVexaPoint& point, ObjectId block)
{
    // Starting from the defaults fills the reserved items, too, and gives the record its full
    // length, without which it would count as malformed.
    XData record = Point_XData_CreateDefault(cx);
    record[pointItem::number].value = point.PointNumber;
    // A missing height is stored as 0; the record itself does not tell the two apart.
    record[pointItem::height].value = point.Z.value_or(0);
    record[pointItem::description].value = point.PointDesc;
    record[pointItem::code].value = point.PointCode;
    // The id exists only once the block is in the drawing, so the record cannot be made before the
    // insertion.
    record[pointItem::databaseId].value = std::to_string(block);
    record[pointItem::scale].value = point.PointScale;
    record[pointItem::heightVisible].value = point.PointHVisible ? 1 : 0;
    record[pointItem::heightDecimals].value = point.PointHDecPlaces;
    record[pointItem::numberVisible].value = point.PointPNrVisible ? 1 : 0;
    record[pointItem::kgNumber].value = point.PointKGNumber;
    return record;
}

/// The code's symbol, or else the default code's.
std::string symbolOf(const Points& points, const std::string& code)
{
    if (auto name = Point_GetBlockNameFromCode(points, code))
        return *name;
    const std::string fallback = trim(Config_GetDefaultCode(points.cx));
    if (auto name = Point_GetBlockNameFromCode(points, fallback))
        return *name;
    throw HostError(code.empty()
                        ? fmt::format("kein Code, und kein Symbol für den Standardcode „{}“", fallback)
                        : fmt::format("kein Symbol für den Code „{}“ und keines für den Standardcode „{}“",
                                      code, fallback));
}

/// Why the block of a symbol could not be inserted: where its name is one that no block may have, the host
/// takes it neither from the drawing nor from the file.
std::string whyNot(const std::string& name)
{
    const auto refused = std::ranges::find_if(name, [](char c) { return !Acad_IsNameCharacter(c); });
    if (refused == name.end())
        return "; fehlt seine Zeichnung?";
    // `char` may be signed: without the cast a byte such as 0xC3 would be -61 and pass for a
    // control character.
    if (static_cast<unsigned char>(*refused) < ' ')
        return ": ein Blockname darf kein Steuerzeichen enthalten";
    return fmt::format(": ein Blockname darf kein „{}“ enthalten", *refused);
}

/// An existing layer is taken as it is; a missing one is made, and made current.
std::string ensuredLayer(Context& cx, const std::string& layer, int color)
{
    if (cx.doc().Layers().Item(trim(layer)))
        return trim(layer);
    std::string name = Acad_EnsureLayer(cx, layer, color, {.makeCurrent = true});
    // Looked up again, so that a layer that was not made raises an error here and not when the
    // block is moved to it.
    if (!cx.doc().Layers().Item(name))
        throw HostError(fmt::format("der Layer „{}“ lässt sich nicht anlegen", layer));
    return name;
}

} // namespace

// Throws a `HostError` if neither the code nor the default code has a symbol, or if the block
// cannot be inserted or filled.
void Point_CreateOrUpdate(Points& points, const TypeVexaPoint& point, const std::string& layer,
                          int layerColor)
{
    Context& cx = points.cx;
    const std::string name = symbolOf(points, point.PointCode);
    // Unless the configuration wants elevations, the block lies at 0 and its height is found in
    // the record and the attributes.
    const Point3 position{point.X, point.Y, Config_GetBlockInsertUseZ(cx) ? point.Z.value_or(0) : 0};
    const auto block =
        Block_Insert(cx, name, position, Scale_FromPlanscale(cx, point.PointScale), point.PointRotation);
    if (!block)
        throw HostError(fmt::format("das Symbol „{}“ lässt sich nicht einfügen{}", name, whyNot(name)));

    // The layer comes last: on a locked one the block would take no values.
    try {
        block->SetXData(recordFor(cx, point, block->ObjectID()));
        showInAttributes(points, *block, point);
        if (!layer.empty())
            block->SetLayer(ensuredLayer(cx, layer, layerColor));
    } catch (const HostError&) {
        // The deletion has its own `attempt`, so that its failure does not replace the error that
        // is passed on.
        attempt([&] { block->Delete(); });
        throw;
    }
}

bool Point_ChangeBlock(Points& points, AcadBlockReference& old, const std::string& newCode)
{
    Context& cx = points.cx;
    const auto name = Point_GetBlockNameFromCode(points, newCode);
    // Neither could the new block be filled on a locked layer, nor the old one be taken from one.
    if (!name || cx.doc().ActiveLayer()->Lock() || cx.doc().Layers().Item(old.Layer())->Lock())
        return false;

    Ref<AcadBlockReference> block;
    const bool filled = attempt([&] {
        // Repaired in memory only: the old block stays unchanged in case the exchange fails.
        XData record = Point_XData_GetOrRepair(points, old, Repair::InMemory);
        record[pointItem::code].value = newCode;
        const PointAttributes saved = savedAttributes(cx, old);
        // The x factor alone stands for the scale of the old block.
        block = Block_Insert(cx, *name, old.InsertionPoint(), old.ScaleFactors().x, old.Rotation(),
                             BlockSource::File);
        if (block) {
            block->SetLayer(old.Layer());
            restoreAttributes(*block, saved);
            block->SetXData(record);
        }
    });
    // Three ways out: a filled block is noted as successor, a block that failed halfway is
    // deleted, and where none was inserted there is nothing to undo.
    if (block && filled)
        points.ObjectIDsEdited[old.ObjectID()] = block->ObjectID();
    else if (block)
        attempt([&] { block->Delete(); });
    return block && filled;
}

// Null if the block was not replaced, or if its successor can no longer be found as a block.
Ref<AcadBlockReference> successorOf(const Points& points, ObjectId block)
{
    const auto entry = points.ObjectIDsEdited.find(block);
    return entry == points.ObjectIDsEdited.end()
               ? nullptr
               : as<AcadBlockReference>(points.cx.doc().ObjectIdToObject(entry->second));
}

void Point_DeleteObjectIDs(Points& points)
{
    // Collected first, deleted later. If A was replaced by B and B by C, both A and B have to go;
    // deleting B at once could make A look as if it had no successor. An old block whose successor
    // is gone is kept, as it is the only one left.
    Entities replaced;
    for (const auto& [id, successor] : points.ObjectIDsEdited)
        if (const auto block = points.cx.doc().ObjectIdToObject(id); block && successorOf(points, id))
            replaced.push_back(block);
    points.ObjectIDsEdited.clear();
    for (const auto& block : replaced)
        attempt([&] { block->Delete(); });
}

void rescalePoints(Points& points, const std::function<void()>& onEach)
{
    const auto set = SelSet_GetOrCreate(points.cx, "Vexa_Point");
    SelSet_SelectByType(*set, "INSERT");
    for (const auto& entity : set->Items()) {
        // Called for each block found, before the filter, so the caller can count all of them.
        onEach();
        const auto block = as<AcadBlockReference>(entity);
        if (!Block_IsScaleToPlanscale(points, block->Name()))
            continue;
        // An error skips this block only. The inner `attempt` lets the record still be completed
        // where the host refuses the new scale.
        attempt([&] {
            const XData record = Point_XData_GetOrRepair(points, *block, Repair::InMemory);
            if (const auto planScale = numberOf(record[pointItem::scale].value))
                attempt([&] {
                    // All three axes get the same factor, whatever the block had before. A record
                    // whose scale is not a number leaves the block's scale alone.
                    block->SetScaleFactors(Point3{1, 1, 1} * Scale_FromPlanscale(points.cx, *planScale));
                });
            // They differ only where the stored record was incomplete, so whole records are not
            // written again.
            if (block->GetXData(pointApplication) != record)
                Point_XData_Set(*block, record);
        });
    }
}

} // namespace vexa
