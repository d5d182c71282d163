/*
 * Gives automation callers a typed object for an entity. entityRef finds the entity by its handle,
 * picks a proxy class by its type in the file and returns a proxy that holds the shared drawing
 * and the handle but no geometry. Getters therefore read the drawing anew on each call, and a
 * proxy made earlier sees later changes. Setters pass through the checks of the base class or of
 * EntityAccess, which refuse an entity on a locked layer. Angles are radians towards the caller
 * and degrees in the stored shapes and tags, so they are converted at this border.
 */
#include "workbench/automation/entity_proxy.h"

#include "platform/terrain.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/figure.h"

namespace vexa::workbench {
namespace {

// Turns a caller's radians into stored degrees: pi/2 becomes 90. The braces build a point whose x
// is the angle, so the check made for points also keeps an infinite angle or NaN out of the
// drawing.
double degreesOf(double angle)
{
    requireFinite({angle});
    return normalized(angle) / degree;
}

// Makes one width hold for the whole polyline. The widths of the vertices are set to zero and
// width tags left among the extra ones are removed, on the entity and on its vertices, so that no
// older width stands beside the new one. The entity must hold a Polyline, or std::get throws.
void setConstantWidth(Entity& entity, double width)
{
    const auto isWidth = [](const Tag& tag) { return tag.code == 40 || tag.code == 41; };
    auto& polyline = std::get<Polyline>(entity.shape);
    polyline.width = width;
    std::erase_if(entity.extra, isWidth);
    for (Vertex& vertex : polyline.vertices) {
        vertex.startWidth = vertex.endWidth = 0;
        std::erase_if(vertex.extra, isWidth);
    }
}

// Answers from the curve that the drawing derives from the entity, so one class serves shapes as
// different as circles and splines. Where there is no such curve, EntityAccess::curve throws.
template <class Interface>
class CurveProxy : public EntityProxy<Interface> {
public:
    using EntityProxy<Interface>::EntityProxy;

    Point3 StartPoint() const override { return this->access().curve()->start(); }
    Point3 EndPoint() const override { return this->access().curve()->end(); }
    // The signed area depends on the direction in which the curve runs; callers get its size
    // alone.
    double Area() const override { return std::abs(this->access().curve()->signedArea()); }
    Entities Offset(double distance) const override
    {
        // EntityAccess::offset counts to the left of the curve's direction. A line passes the
        // distance on as it is, other curves with the sign turned, so that a positive distance
        // enlarges a circle: Offset(2) on radius 5 arrives as -2, which is subtracted from the
        // radius and gives 7.
        return this->access().offset(std::is_same_v<Interface, AcadLine> ? distance : -distance);
    }
};

class LineProxy : public CurveProxy<AcadLine> {
public:
    using CurveProxy::CurveProxy;

    Point3 StartPoint() const override { return shape<Line>().start; }
    Point3 EndPoint() const override { return shape<Line>().end; }
    // Setting goes through SetPoints, which checks for a locked layer before anything is changed.
    void SetStartPoint(Point3 point) override { SetPoints(PointProperty::StartPoint, {point}); }
    void SetEndPoint(Point3 point) override { SetPoints(PointProperty::EndPoint, {point}); }
    double Length() const override { return norm(EndPoint() - StartPoint()); }
    double Angle() const override { return normalized(angleOf(EndPoint() - StartPoint())); }
};

class ArcProxy : public CurveProxy<AcadArc> {
public:
    using CurveProxy::CurveProxy;

    // Stored in degrees, handed out in radians: 90 becomes about 1.5708.
    double StartAngle() const override { return shape<Arc>().startAngle * degree; }
    double EndAngle() const override { return shape<Arc>().endAngle * degree; }
};

// The three polyline interfaces share this class because their entities all hold the same Polyline
// shape; the interface is what differs.
template <class Interface>
class PolylineProxy : public CurveProxy<Interface> {
public:
    using CurveProxy<Interface>::CurveProxy;

    std::vector<Point3> Coordinates() const override { return this->GetPoints(PointProperty::Coordinates); }
    Point3 Normal() const override { return this->entity().normal; }
    double GetBulge(std::size_t vertex) const override
    {
        // The index counts from zero: with three vertices 0 to 2 are accepted and 3 is refused.
        // Being unsigned, it needs no test against negative values.
        require(vertex < polyline().vertices.size(), "Ungültiger Index");
        return polyline().vertices[vertex].bulge;
    }
    bool Closed() const override { return polyline().closed(); }
    void SetClosed(bool closed) override
    {
        // The base class depends on the template parameter, so both "this->" and "template" are
        // needed for the compiler to find editShape and read its angle brackets as template
        // arguments.
        this->template editShape<Polyline>([&](Polyline& changed) {
            // Changes the closed bit alone; the other flags of the polyline keep their values.
            changed.flags =
                closed ? changed.flags | Polyline::closedFlag : changed.flags & ~Polyline::closedFlag;
        });
    }
    void SetConstantWidth(double width) override
    {
        // Zero is a permitted width. NaN fails the comparison with zero, and infinity fails
        // isfinite.
        require(polyline().isPlanar() && width >= 0 && std::isfinite(width), "Ungültige Breite");
        this->access().edit([&](Entity& changed) { setConstantWidth(changed, width); });
    }
    Entities Explode() const override { return this->access().explode(); }

private:
    const Polyline& polyline() const { return this->template shape<Polyline>(); }
};

// Shows a contour, which the drawing holds as a Polyline, with its own class name and its own
// rules for coordinates.
class ContourProxy : public EntityProxy<AeccContour> {
public:
    using EntityProxy::EntityProxy;

    std::string ObjectName() const override
    {
        // Tested again on each call, since the entity may have ceased to be a contour after this
        // proxy was made; it then reports its ordinary class.
        return isContour(entity()) ? "AeccDbContour" : classOf(entity());
    }
    std::vector<Point3> Coordinates() const override
    {
        std::vector<Point3> vertices = GetPoints(PointProperty::Coordinates);
        // A closed contour repeats its first vertex at the end, so the caller sees the ring
        // closed: vertices A, B, C are returned as A, B, C, A.
        if (shape<Polyline>().closed())
            vertices.push_back(vertices.front());
        return vertices;
    }
    void SetCoordinates(const std::vector<Point3>& vertices) override
    {
        // Checked before the edit, because the whole shape is then replaced: bulges, widths and
        // flags of the old polyline are not carried over but come from contourShape.
        require(vertices.size() >= 2 && std::ranges::all_of(vertices, isFinite), "Ungültige Punkte");
        editShape<Polyline>([&](Polyline& changed) { changed = contourShape(vertices); });
    }
};

class PointProxy : public EntityProxy<AcadPoint> {
public:
    using EntityProxy::EntityProxy;

    // A point has no shape type of its own here; its position is read from the raw tags under
    // group code 10.
    Point3 Coordinates() const override { return pointAt(shape<Tagged>().tags, 10); }
};

class DefinitionProxy : public EntityProxy<AcadAttribute> {
public:
    using EntityProxy::EntityProxy;

    std::string TagString() const override { return shape<Text>().tag; }
};

// An attribute of an inserted block, held as a Text shape. It can be changed through this proxy,
// but the inherited Delete and Copy refuse it, because it belongs to its block.
class AttributeProxy : public EntityProxy<AcadAttributeReference> {
public:
    using EntityProxy::EntityProxy;

    std::string TagString() const override { return shape<Text>().tag; }
    void SetTagString(std::string_view tag) override
    {
        editShape<Text>([&](Text& text) { text.tag = tag; });
    }
    std::string TextString() const override { return shape<Text>().text; }
    void SetTextString(std::string_view value) override
    {
        editShape<Text>([&](Text& text) { text.text = value; });
    }
    Point3 InsertionPoint() const override { return GetPoints(PointProperty::InsertionPoint).front(); }
    void SetInsertionPoint(Point3 point) override { SetPoints(PointProperty::InsertionPoint, {point}); }
    double Rotation() const override { return shape<Text>().rotation * degree; }
    void SetRotation(double angle) override
    {
        editShape<Text>([&](Text& text) { text.rotation = degreesOf(angle); });
    }
    bool Invisible() const override { return shape<Text>().flags & Text::invisibleFlag; }
    void SetInvisible(bool invisible) override
    {
        editShape<Text>([&](Text& text) {
            // Sets or clears the one bit and leaves the other text flags as they are.
            text.flags = invisible ? text.flags | Text::invisibleFlag : text.flags & ~Text::invisibleFlag;
        });
    }
};

// An inserted block. Its attributes are entities of their own with their own positions, so a
// change of rotation or scale made here has to carry them along, which reshape does.
class InsertProxy : public EntityProxy<AcadBlockReference> {
public:
    using EntityProxy::EntityProxy;

    std::string Name() const override { return shape<Insert>().block; }
    Point3 InsertionPoint() const override { return GetPoints(PointProperty::InsertionPoint).front(); }
    void SetInsertionPoint(Point3 point) override { SetPoints(PointProperty::InsertionPoint, {point}); }
    double Rotation() const override { return shape<Insert>().rotation * degree; }
    void SetRotation(double angle) override
    {
        reshape([&](Insert& insert) { insert.rotation = degreesOf(angle); });
    }
    Point3 ScaleFactors() const override { return shape<Insert>().scale; }
    void SetScaleFactors(Point3 factors) override
    {
        // Must come before the change: with a factor of zero the placement would have no inverse,
        // and reshape needs one to move the attributes the next time.
        requireScale(factors);
        reshape([&](Insert& insert) { insert.scale = factors; });
    }

    /// Turning about its own point must not move that point by a rounding.
    void Rotate(Point3 base, double angle) override
    {
        // The points are compared exactly, as the short way is right only when they are the same.
        // The normal must be the world's Z as well, since only then does the stored rotation turn
        // about the axis meant here. SetRotation reduces the sum to one turn: 350 degrees turned
        // by 20 are stored as 10.
        if (base == InsertionPoint() && entity().normal == worldZ)
            SetRotation(Rotation() + angle);
        else
            EntityProxy::Rotate(base, angle);
    }

    std::vector<Ref<AcadAttributeReference>> GetAttributes() const override
    {
        std::vector<Ref<AcadAttributeReference>> attributes;
        // Inside a proxy the plain name Handle means the method, so the type needs its namespace.
        for (const workbench::Handle handle : shape<Insert>().attributes)
            attributes.push_back(std::make_shared<AttributeProxy>(m_open, handle));
        return attributes;
    }

private:
    // Changes the insert and moves its attributes by the same motion: the inverse of the old
    // placement leads back into the block, the new placement out again. With the insert at (10,0)
    // turned from 0 to 90 degrees, an attribute at (12,0) lands at (10,2).
    void reshape(const std::function<void(Insert&)>& change)
    {
        // Has to be taken before the edit, which overwrites the values it is computed from.
        const Transform before = placementOf(drawing(), entity());
        // The edit throws on a locked layer, and does so before any attribute has been moved.
        editShape<Insert>(change);
        const Transform after = placementOf(drawing(), entity());
        if (after != before)
            for (const workbench::Handle attribute : shape<Insert>().attributes)
                transformEntity(drawing(), attribute, after * before.inverse());
    }
};

// A hatch is kept as raw tags. Pattern name, scale and angle are written together, so each setter
// reads the other two back and passes them on unchanged.
class HatchProxy : public EntityProxy<AcadHatch> {
public:
    using EntityProxy::EntityProxy;

    void AppendOuterLoop(const AcadEntity& boundary) override { append(boundary, true); }
    void AppendInnerLoop(const AcadEntity& boundary) override { append(boundary, false); }
    void SetPattern(std::string_view name) override { restyle(name, scale(), angle()); }
    void SetPatternScale(double factor) override { restyle(textAt(tags(), 2), factor, angle()); }
    // The tag holds degrees, so the caller's radians are converted here; the other two setters
    // hand on the stored angle as it is.
    void SetPatternAngle(double radians) override { restyle(textAt(tags(), 2), scale(), degreesOf(radians)); }

private:
    const Tags& tags() const { return shape<Tagged>().tags; }
    double scale() const { return realAt(tags(), 41, 1); }
    double angle() const { return realAt(tags(), 52); }

    void restyle(std::string_view name, double factor, double degrees)
    {
        editShape<Tagged>([&](Tagged& hatch) { setHatchPattern(hatch.tags, name, factor, degrees); });
    }

    void append(const AcadEntity& boundary, bool outer)
    {
        // The boundary is looked up by its handle in this hatch's drawing, and an entity that is
        // no curve is refused. Its geometry is given to the hatch as a loop.
        const auto curve = EntityAccess(m_open, handleOf(boundary)).curve();
        // Closed means that the ends meet in plan within the tolerance, whatever the closed flag
        // of a polyline says.
        require(planDistance(curve->start(), curve->end()) < tolerance,
                "Die Umgrenzung ist nicht geschlossen");
        editShape<Tagged>([&](Tagged& hatch) { addHatchLoop(hatch.tags, *curve, outer); });
    }
};

// A dimension's setters redraw it once the new value is in place, so that the drawing shows that
// value.
class DimensionProxy : public EntityProxy<AcadDimension> {
public:
    using EntityProxy::EntityProxy;

    std::string StyleName() const override { return textAt(shape<Tagged>().tags, 3); }
    void SetStyleName(std::string_view name) override
    {
        const Record& style = requireRecord(drawing(), Table::DimStyle, name);
        // Writes the name as the style's record spells it, not as the caller typed it.
        editShape<Tagged>([&](Tagged& dimension) { setTag(dimension.tags, 3, style.name); });
        redrawDimension(drawing(), m_handle);
    }
    double ScaleFactor() const override { return dimensionValue(drawing(), entity(), dimvar::scale); }
    void SetScaleFactor(double factor) override
    {
        // Asked for directly, because the override below works on the drawing without passing
        // through EntityAccess::edit, where the lock is otherwise checked.
        requireEditable();
        require(factor >= 0 && std::isfinite(factor), "Ungültiger Skalierfaktor");
        overrideDimensionValue(drawing(), m_handle, dimvar::scale, factor);
        redrawDimension(drawing(), m_handle);
    }
    Point3 TextPosition() const override { return pointAt(shape<Tagged>().tags, 11); }
    double TextHeight() const override { return dimensionValue(drawing(), entity(), dimvar::textHeight); }
};

// A plain function for each proxy class, so that the table in entityRef can hold them as pointers
// of one type.
template <class T>
Ref<AcadEntity> make(const SharedDrawing& open, Handle handle)
{
    return std::make_shared<T>(open, handle);
}

} // namespace

Ref<AcadEntity> entityRef(const SharedDrawing& open, Handle handle)
{
    const Entity* entity = open->drawing().find(handle);
    if (!entity)
        return nullptr;
    // Comes before the table, where a contour would be taken for an ordinary polyline by its file
    // type.
    if (isContour(*entity))
        return make<ContourProxy>(open, handle);

    using Maker = Ref<AcadEntity> (*)(const SharedDrawing&, Handle);
    // Built once, at the first call. The transparent comparison allows a search by string_view
    // without making a string.
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"LINE", make<LineProxy>},
        {"ARC", make<ArcProxy>},
        {"CIRCLE", make<CurveProxy<AcadCurve>>},
        {"SPLINE", make<CurveProxy<AcadCurve>>},
        {"ELLIPSE", make<CurveProxy<AcadCurve>>},
        {"LWPOLYLINE", make<PolylineProxy<AcadLWPolyline>>},
        {"AcDb2dPolyline", make<PolylineProxy<AcadPolyline>>},
        {"AcDb3dPolyline", make<PolylineProxy<Acad3DPolyline>>},
        {"POINT", make<PointProxy>},
        {"ATTDEF", make<DefinitionProxy>},
        {"ATTRIB", make<AttributeProxy>},
        {"INSERT", make<InsertProxy>},
        {"HATCH", make<HatchProxy>},
        {"DIMENSION", make<DimensionProxy>}};

    // The file has one type for three classes of polyline.
    const std::string_view type = fileTypeOf(*entity);
    const auto found = type == "POLYLINE" ? makers.find(classOf(*entity)) : makers.find(type);
    // A type without an entry, or a POLYLINE of some other class, still gets the general proxy
    // with layer, colour, moving and the rest of what entities share.
    return found == makers.end() ? make<EntityProxy<AcadEntity>>(open, handle) : found->second(open, handle);
}

} // namespace vexa::workbench
