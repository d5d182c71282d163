// What the object model does alike for every kind of entity.
#pragma once

#include "workbench/automation/proxy.h"
#include "workbench/drawing/shapes.h"

namespace vexa::workbench {

/// The work behind `EntityProxy`, kept out of the template.
class EntityAccess {
public:
    // Throws where the drawing is closed or the handle finds no entity, so the other methods need
    // not ask again.
    EntityAccess(const SharedDrawing& open, Handle handle);

    const Entity& get() const { return m_entity; }
    void requireEditable() const;
    // Refuses an entity on a locked layer, then runs the change inside the drawing's own edit.
    // Changes to fields should come through here to get that check.
    void edit(const std::function<void(Entity&)>& change) const;
    void transform(const Transform& transform) const;

    void setLayer(std::string_view name) const;
    void setColor(int color) const;
    void setLinetype(std::string_view name) const;
    void setLinetypeScale(double scale) const;
    void setLineweight(int weight) const;
    void highlight(bool on) const;
    void erase() const;
    Ref<AcadEntity> copy() const;
    Box boundingBox() const;
    std::vector<Point3> intersectWith(const AcadEntity& other, AcExtendOption extend) const;

    std::shared_ptr<const Curve> curve() const;
    // Positive is to the left of the curve's direction, which is not the sign callers of the
    // object model use; CurveProxy::Offset converts.
    Entities offset(double leftwards) const;
    // Adds one line or arc for each segment that has a length and leaves this entity in place.
    Entities explode() const;

private:
    /// Adds a shape with this entity's looks.
    Ref<AcadEntity> addLikeThis(Shape shape, Point3 normal = worldZ) const;

    // References, not copies: an access is meant for the length of one call and must not outlive
    // the proxy whose pointer it refers to. The order matters too, since members are initialised
    // as declared and the entity is looked up in the drawing.
    const SharedDrawing& m_open;
    Drawing& m_drawing;
    const Entity& m_entity;
};

// Carries out what entities have in common for whichever interface it is given. It makes a fresh
// EntityAccess on each call, so an entity erased in the meantime is noticed.
template <class Interface>
class EntityProxy : public Proxy<Interface> {
public:
    using Proxy<Interface>::Proxy;

    std::string ObjectName() const override { return classOf(entity()); }
    void Delete() override { access().erase(); }
    ObjectId OwnerID() const override { return static_cast<ObjectId>(entity().owner); }

    std::string Layer() const override { return entity().layer; }
    void SetLayer(std::string_view name) override { access().setLayer(name); }
    int Color() const override { return entity().color; }
    void SetColor(int color) override { access().setColor(color); }
    std::string Linetype() const override
    {
        // An empty name stands for the layer's linetype; setLinetype stores it that way.
        return entity().linetype.empty() ? "ByLayer" : entity().linetype;
    }
    void SetLinetype(std::string_view name) override { access().setLinetype(name); }
    void SetLinetypeScale(double scale) override { access().setLinetypeScale(scale); }
    int Lineweight() const override { return entity().lineweight; }
    void SetLineweight(int weight) override { access().setLineweight(weight); }
    bool Visible() const override { return entity().visible; }
    void SetVisible(bool visible) override
    {
        access().edit([&](Entity& changed) { changed.visible = visible; });
    }
    void Highlight(bool on) override { access().highlight(on); }

    Ref<AcadEntity> Copy() const override { return access().copy(); }
    // Only the difference of the points counts: from (1,1) to (4,5) shifts by (3,4).
    void Move(Point3 from, Point3 to) override { access().transform(Transform::shift(to - from)); }
    void Rotate(Point3 base, double angle) override { access().transform(Transform::rotation(angle, base)); }
    Box GetBoundingBox() const override { return access().boundingBox(); }
    std::vector<Point3> IntersectWith(const AcadEntity& other, AcExtendOption extend) const override
    {
        return access().intersectWith(other, extend);
    }

    std::vector<Point3> GetPoints(PointProperty property) const override
    {
        return pointsOf(entity(), property);
    }
    void SetPoints(PointProperty property, const std::vector<Point3>& points) override
    {
        // Needed here because setPoints works on the drawing directly and does not pass through
        // EntityAccess::edit.
        requireEditable();
        setPoints(this->drawing(), this->m_handle, property, points);
    }

protected:
    EntityAccess access() const { return {this->m_open, this->m_handle}; }
    // The access is gone after this line, but the reference stays good, as it leads to the entity
    // in the drawing.
    const Entity& entity() const { return access().get(); }
    template <class T>
    const T& shape() const
    {
        // Throws std::bad_variant_access if the entity holds another shape, so a proxy class must
        // fit its entity; entityRef chooses it accordingly.
        return std::get<T>(entity().shape);
    }
    template <class T>
    void editShape(const std::function<void(T&)>& change)
    {
        // The change gets the shape inside the drawing, under the same lock check as other edits.
        access().edit([&](Entity& changed) { change(std::get<T>(changed.shape)); });
    }

    const XData& xdata() const override { return entity().xdata; }
    // Proxy::SetXData calls this hook, and so extended data on a locked layer is refused as well.
    void requireEditable() const override { access().requireEditable(); }
};

} // namespace vexa::workbench
