/*
 * Presents one open drawing to automation callers as tables, records and blocks. A table looks a
 * name up in the drawing and wraps the record's handle in a proxy; the proxy's getters read the
 * record's tags at each call, and its setters go through edit(), after a check where the value
 * could be wrong. Tables that can grow hand creation to the static add() of their proxy type.
 * Model space turns coordinates into a shape, adds it to the drawing and returns a reference to
 * the new entity. Callers elsewhere reach this through the make functions and blockToInsert().
 */
#include "workbench/automation/proxy.h"

#include "platform/text.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/hatch.h"
#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/dxf/dxf.h"
#include "workbench/system/paths.h"

namespace vexa::workbench {
namespace {

// Colour and on/off state share code 62, the colour as magnitude and the state as sign, so a
// setter for one must carry the other over. Frozen and locked are two bits of code 70 and are
// switched one at a time for the same reason.
class LayerProxy : public RecordProxy<AcadLayer> {
public:
    using RecordProxy::RecordProxy;

    static void add(Drawing& drawing, std::string_view name) { addLayer(drawing, name); }

    // signedColor() falls back to 7 and clamps before the sign is dropped here, so a damaged value
    // still gives a result from 0 to acByLayer.
    int Color() const override { return std::abs(signedColor()); }
    // A layer that is off stays off: with -3 stored, setting 5 writes -5.
    void SetColor(int color) override
    {
        // Both bounds are exclusive, because a layer is what ByLayer refers to and cannot itself
        // defer to a block or layer.
        require(color > acByBlock && color < acByLayer, "Ungültige Farbnummer");
        set(62, LayerOn() ? color : -color);
    }
    // Stores the name as the linetype record spells it, not as the caller typed it.
    void SetLinetype(std::string_view name) override
    {
        set(6, requireRecord(drawing(), Table::Linetype, name).name);
    }
    void SetLineweight(int weight) override
    {
        require(isStandardLineweight(weight), "Ungültige Linienstärke");
        set(370, weight);
    }
    bool Freeze() const override { return intAt(record().tags, 70) & frozenFlag; }
    void SetFreeze(bool frozen) override
    {
        // Thawing passes without a look at the name. Freezing compares without regard to case, so
        // another spelling of the current layer is refused too.
        require(!frozen || !equalsIgnoreCase(Name(), currentLayer(drawing())),
                "Der aktuelle Layer kann nicht gefroren werden");
        edit([&](Tags& tags) { setFlag(tags, 70, frozenFlag, frozen); });
    }
    bool LayerOn() const override { return signedColor() >= 0; }
    // Starts from the unsigned colour, so switching off twice leaves -3 at -3 instead of turning
    // the layer on again.
    void SetLayerOn(bool on) override { set(62, on ? Color() : -Color()); }
    bool Lock() const override { return intAt(record().tags, 70) & lockedFlag; }
    void SetLock(bool locked) override
    {
        edit([&](Tags& tags) { setFlag(tags, 70, lockedFlag, locked); });
    }

private:
    /// The file marks a layer that is off by the sign of its colour.
    int signedColor() const { return std::clamp(intAt(record().tags, 62, 7), -acByLayer, acByLayer); }
    // Checks nothing itself; a new caller has to validate the value first, as the setters above
    // do.
    void set(int code, const Variant& value)
    {
        edit([&](Tags& tags) { setTag(tags, code, value); });
    }
};

class DimStyleProxy : public RecordProxy<AcadDimStyle> {
public:
    using RecordProxy::RecordProxy;

    void CopyFromDocument() override
    {
        // Without $DIMSCALE in the header the scale becomes 1. The other variables of the style
        // keep their values.
        const double scale = realAt(drawing().tags(Table::Header, "$DIMSCALE"), 40, 1);
        edit([&](Tags& tags) { setTag(tags, dimvar::scale, scale); });
    }
};

class UcsProxy : public RecordProxy<AcadUCS> {
public:
    using RecordProxy::RecordProxy;

    static void add(Drawing& drawing, std::string_view name) { drawing.put(Table::Ucs, name, tagsFor({})); }

    // Keeps the directions of the two axes but not their lengths: after an xVector of (2, 0, 0),
    // XVector() returns (1, 0, 0).
    void Define(Point3 origin, Point3 xVector, Point3 yVector) override
    {
        requireFinite(origin);
        // The cross product of two unit vectors is as long as the sine of their angle. At 60
        // degrees that is about 0.866, which misses 1 by 0.134 and is refused; a NaN fails the
        // comparison as well. Near a right angle the sine is flat, so the tolerance admits a
        // deviation of roughly 0.00004 radians.
        require(std::abs(norm(cross(unit(xVector), unit(yVector))) - 1) < 1e-9,
                "Die Achsen stehen nicht senkrecht aufeinander");
        // Replaces the whole tag list, so a tag that tagsFor() does not write is gone afterwards.
        edit([&](Tags& tags) { tags = tagsFor({origin, unit(xVector), unit(yVector)}); });
    }
    Point3 XVector() const override { return pointAt(record().tags, 11); }

private:
    // Used for new and for redefined systems, so both have the same tags. The third axis is not
    // written, since it follows from the other two.
    static Tags tagsFor(const Transform& system)
    {
        Tags tags = {{70, 0}};
        addPoint(tags, 10, system.origin);
        addPoint(tags, 11, system.x);
        addPoint(tags, 12, system.y);
        return tags;
    }
};

class GroupProxy : public RecordProxy<AcadGroup> {
public:
    using RecordProxy::RecordProxy;

    // A new group has no 340 pointer and therefore no members; AppendItems() adds those.
    static void add(Drawing& drawing, std::string_view name)
    {
        drawing.put(Table::Group, name, {{subclassCode, "AcDbGroup"}, {300, ""}, {70, 0}, {71, 1}});
    }

    std::size_t Count() const override { return membersOf(drawing(), record()).size(); }
    Entities Items() const override { return entityRefs(m_open, membersOf(drawing(), record())); }
    void AppendItems(const Entities& members) override
    {
        // The handles are gathered before edit() starts, so a member that fails to give its handle
        // leaves the group unchanged.
        Tags pointers;
        for (const auto& member : members)
            pointers.push_back({340, member->Handle()});
        edit([&](Tags& tags) { tags.insert(tags.end(), pointers.begin(), pointers.end()); });
    }
};

// Serves ordinary blocks and model space alike. The base class depends on the template parameter,
// hence the this-> before inherited names, without which they would not be found.
template <class Interface>
class BlockProxy : public RecordProxy<Interface> {
public:
    using RecordProxy<Interface>::RecordProxy;

    std::size_t Count() const override { return this->drawing().count(this->record().handle); }
    Entities Items(std::size_t from) const override
    {
        return entityRefs(this->m_open, this->drawing().entities(this->record().handle, from));
    }
};

class ModelSpaceProxy : public BlockProxy<AcadModelSpace> {
public:
    using BlockProxy::BlockProxy;

    Ref<AcadPoint> AddPoint(Point3 position) override
    {
        return add<AcadPoint>(pointShape(position), {position});
    }
    Ref<AcadLine> AddLine(Point3 start, Point3 end) override
    {
        return add<AcadLine>(Line{start, end}, {start, end});
    }
    Ref<AcadLWPolyline> AddLightWeightPolyline(const std::vector<Point2>& vertices) override
    {
        // Lifted to Point3 so that both kinds of polyline pass through the same checks in
        // addPolyline().
        std::vector<Point3> points;
        points.reserve(vertices.size());
        for (const Point2 vertex : vertices)
            points.push_back({vertex.x, vertex.y});
        return addPolyline<AcadLWPolyline>(points, Polyline::Kind::Lightweight);
    }
    Ref<Acad3DPolyline> Add3DPoly(const std::vector<Point3>& vertices) override
    {
        return addPolyline<Acad3DPolyline>(vertices, Polyline::Kind::Spatial);
    }
    Ref<AcadHatch> AddHatch(std::string_view pattern) override
    {
        // There are no coordinates to check here, so add() gets an empty list.
        return add<AcadHatch>(hatchShape(pattern), {});
    }

    Ref<AcadDimension> AddDimAligned(Point3 first, Point3 second, Point3 textPosition) override
    {
        auto dimension =
            add<AcadDimension>(alignedDimension(first, second, textPosition, currentDimStyle(drawing())),
                               {first, second, textPosition});
        // Redrawing addresses the dimension by its handle, so the entity has to be in the drawing
        // first.
        redrawDimension(drawing(), handleOf(*dimension));
        return dimension;
    }

    Ref<AcadBlockReference> InsertBlock(Point3 position, std::string_view nameOrPath, Point3 scale,
                                        double rotation) override
    {
        // These checks come before blockToInsert(), which may import a definition from a file; a
        // bad argument must not leave that behind in the drawing.
        requireFinite(position);
        requireScale(scale);
        require(std::isfinite(rotation), "Ungültige Drehung");
        // Takes the block's name from the lookup, as the argument may be a path. The rotation
        // arrives in radians and is stored in degrees: a quarter turn, pi / 2, becomes 90.
        const Insert shape{blockToInsert(drawing(), nameOrPath).name, position, scale,
                           normalized(rotation) / degree};
        return as<AcadBlockReference>(entityRef(m_open, addInsert(drawing(), newEntity(drawing(), shape))));
    }

private:
    // The points serve only for the check; what gets stored is the shape, so a caller must list
    // every coordinate that went into it.
    template <class T>
    Ref<T> add(Shape shape, const std::vector<Point3>& points)
    {
        // Has to precede drawing().add(), so that an infinite or NaN coordinate leaves the drawing
        // as it was.
        std::ranges::for_each(points, requireFinite);
        return as<T>(entityRef(m_open, drawing().add(newEntity(drawing(), std::move(shape)))));
    }

    template <class T>
    Ref<T> addPolyline(const std::vector<Point3>& points, Polyline::Kind kind)
    {
        // Checked before polylineThrough() sees the list, which therefore never gets an empty one
        // from here.
        require(points.size() >= 2, "Eine Polylinie braucht mindestens zwei Punkte");
        return add<T>(polylineThrough(points, kind), points);
    }
};

// The table argument selects the records, and EntryProxy is the class that implements Entry for
// them.
template <class Interface, class Entry, class EntryProxy, Table table>
class TableProxy : public Interface {
public:
    explicit TableProxy(SharedDrawing open) : m_open(std::move(open)) {}

    // Returns null for an unknown name, which Add() relies on to tell new from existing. The proxy
    // is given the handle and not the record pointer.
    Ref<Entry> Item(std::string_view name) const override
    {
        const Record* record = m_open->drawing().record(table, name);
        return record ? std::make_shared<EntryProxy>(m_open, record->handle) : nullptr;
    }
    // The list is a snapshot: a record added later does not appear in it.
    std::vector<Ref<Entry>> Items() const override
    {
        std::vector<Ref<Entry>> entries;
        for (const Record* record : m_open->drawing().records(table))
            entries.push_back(std::make_shared<EntryProxy>(m_open, record->handle));
        return entries;
    }

protected:
    SharedDrawing m_open;
};

// EntryProxy must offer a static add(Drawing&, std::string_view) that creates the record under
// exactly the given name, since Add() looks it up again by that name.
template <class Entry, class EntryProxy, Table table>
class GrowingTableProxy : public TableProxy<AcadGrowingTable<Entry>, Entry, EntryProxy, table> {
public:
    using TableProxy<AcadGrowingTable<Entry>, Entry, EntryProxy, table>::TableProxy;

    Ref<Entry> Add(std::string_view name) override
    {
        // An existing record is returned as it stands, without a reset or an error. Its name is
        // not validated, so records with unusual names from a file stay reachable.
        if (!this->Item(name)) {
            require(isValidName(name), "Ungültiger Name \"" + std::string(name) + '"');
            EntryProxy::add(this->m_open->drawing(), name);
        }
        return this->Item(name);
    }
};

class LinetypesProxy
    : public TableProxy<AcadLinetypes, AcadNamedObject, RecordProxy<AcadNamedObject>, Table::Linetype> {
public:
    using TableProxy::TableProxy;

    void Load(std::string_view name, std::string_view file) override
    {
        // The file name only has to match; the definition is requested by linetype name alone.
        // With another file name loadLinetype() is not called, and both failures give the same
        // message.
        require(equalsIgnoreCase(file, "acad.lin") && loadLinetype(m_open->drawing(), name),
                "Unbekannter Linientyp " + std::string(name));
    }
};

} // namespace

BlockToInsert blockToInsert(Drawing& drawing, std::string_view nameOrPath)
{
    // A defined block takes precedence over a file. Spaces are passed over here, so model space
    // cannot be inserted into itself by name.
    if (const Record* block = drawing.record(Table::Block, nameOrPath); block && !isSpace(*block))
        return {block->name, {}};
    // Only something that looks like a path goes on to the file system; a plain unknown name is
    // reported as undefined.
    require(nameOrPath.find_first_of("\\/.") != nameOrPath.npos,
            "Der Block " + std::string(nameOrPath) + " ist nicht definiert");

    const std::string path = nativePath(nameOrPath);
    // For a path ending in "/signs/M12.dxf" this gives "M12.dxf" and then the name "M12". Without
    // a slash, npos + 1 wraps to 0 and the whole string is kept; only the last dot counts, so
    // "a.b.dxf" becomes "a.b".
    const std::string file = path.substr(path.rfind('/') + 1);
    std::string name = file.substr(0, file.rfind('.'));
    require(isValidName(name), "Ungültiger Blockname " + name);
    // The file is read completely before the import begins, so an unreadable one does not touch
    // the drawing.
    PassedOver passedOver = importAsBlock(drawing, *readDxf(path), name);
    return {std::move(name), std::move(passedOver)};
}

Ref<AcadModelSpace> makeModelSpace(const SharedDrawing& open)
{
    return std::make_shared<ModelSpaceProxy>(open, open->drawing().modelSpace());
}

Ref<AcadTable<AcadBlock>> makeBlocks(const SharedDrawing& open)
{
    return std::make_shared<TableProxy<AcadTable<AcadBlock>, AcadBlock, BlockProxy<AcadBlock>, Table::Block>>(
        open);
}

Ref<AcadGrowingTable<AcadLayer>> makeLayers(const SharedDrawing& open)
{
    return std::make_shared<GrowingTableProxy<AcadLayer, LayerProxy, Table::Layer>>(open);
}

Ref<AcadLinetypes> makeLinetypes(const SharedDrawing& open)
{
    return std::make_shared<LinetypesProxy>(open);
}

Ref<AcadTable<AcadDimStyle>> makeDimStyles(const SharedDrawing& open)
{
    return std::make_shared<
        TableProxy<AcadTable<AcadDimStyle>, AcadDimStyle, DimStyleProxy, Table::DimStyle>>(open);
}

Ref<AcadGrowingTable<AcadUCS>> makeCoordinateSystems(const SharedDrawing& open)
{
    return std::make_shared<GrowingTableProxy<AcadUCS, UcsProxy, Table::Ucs>>(open);
}

Ref<AcadGrowingTable<AcadGroup>> makeGroups(const SharedDrawing& open)
{
    return std::make_shared<GrowingTableProxy<AcadGroup, GroupProxy, Table::Group>>(open);
}

} // namespace vexa::workbench
