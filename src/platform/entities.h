// The things a drawing shows. Points are world coordinates unless a member says otherwise.
//
// The host refuses every edit of an entity on a locked layer, and any number that is not finite.
#pragma once

#include "platform/object.h"

namespace vexa {

constexpr int acByBlock = 0;   ///< colour number
constexpr int acByLayer = 256; ///< colour number
constexpr int acLnWtByLayer = -1;

/// Which of two curves count as endless when they are intersected.
enum class AcExtendOption { None, ThisEntity, OtherEntity, Both };

/// The properties that hold an entity's defining points, for callers that do not know its class.
enum class PointProperty {
    InsertionPoint,
    BasePoint,
    SecondPoint,
    Center,
    StartPoint,
    EndPoint,
    Coordinates
};

class AcadEntity : public AcadObject {
public:
    /// The block that holds the entity; for an attribute, its block reference.
    virtual ObjectId OwnerID() const = 0;

    virtual std::string Layer() const = 0;
    /// Refuses a layer that the drawing does not have.
    virtual void SetLayer(std::string_view name) = 0;
    virtual int Color() const = 0;
    /// Refuses a number outside 0 to 256.
    virtual void SetColor(int color) = 0;
    virtual std::string Linetype() const = 0;
    /// Refuses a linetype that is not loaded.
    virtual void SetLinetype(std::string_view name) = 0;
    virtual void SetLinetypeScale(double scale) = 0;
    /// In hundredths of a millimetre.
    virtual int Lineweight() const = 0;
    /// Refuses all but the standard weights.
    virtual void SetLineweight(int weight) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void Highlight(bool on) = 0;

    /// Adds a copy, with its extended data, to the same space.
    virtual Ref<AcadEntity> Copy() const = 0;
    virtual void Move(Point3 from, Point3 to) = 0;
    virtual void Rotate(Point3 base, double angle) = 0;
    virtual Box GetBoundingBox() const = 0;
    /// Where the two cross in plan, at the height of this entity.
    virtual std::vector<Point3> IntersectWith(const AcadEntity& other, AcExtendOption extend) const = 0;

    /// The points of that property; none where the entity's class has no such property.
    virtual std::vector<Point3> GetPoints(PointProperty property) const = 0;
    /// Refuses a property that the class does not have or derives from others.
    virtual void SetPoints(PointProperty property, const std::vector<Point3>& points) = 0;
};

using Entities = std::vector<Ref<AcadEntity>>;

/// Lines, arcs, circles, polylines and splines.
class AcadCurve : public AcadEntity {
public:
    virtual Point3 StartPoint() const = 0;
    virtual Point3 EndPoint() const = 0;
    /// The area enclosed in plan, the curve taken as closed.
    virtual double Area() const = 0;
    /// Adds the parallel curves at that distance, with this curve's properties and without its extended
    /// data. A positive distance lies to the right of a polyline, to the left of a line, and outside an
    /// arc or a circle. Refused where nothing is left of the curve.
    virtual Entities Offset(double distance) const = 0;
};

class AcadLine : public AcadCurve {
public:
    virtual void SetStartPoint(Point3 point) = 0;
    virtual void SetEndPoint(Point3 point) = 0;
    virtual double Length() const = 0;
    /// The direction in plan, from 0 to 2π.
    virtual double Angle() const = 0;
};

/// Runs counter-clockwise from its start angle to its end angle.
class AcadArc : public AcadCurve {
public:
    virtual double StartAngle() const = 0;
    virtual double EndAngle() const = 0;
};

/// What the three kinds of polyline share.
class AcadAnyPolyline : public AcadCurve {
public:
    /// The vertices: of a 3D polyline in world coordinates, of the others in object coordinates with the
    /// elevation as z.
    virtual std::vector<Point3> Coordinates() const = 0;
    virtual Point3 Normal() const = 0;
    /// The bulge of the segment that starts at that vertex; 0 on a 3D polyline.
    virtual double GetBulge(std::size_t vertex) const = 0;
    virtual bool Closed() const = 0;
    virtual void SetClosed(bool closed) = 0;
    /// Refused by a 3D polyline.
    virtual void SetConstantWidth(double width) = 0;
    /// Adds the segments as lines and arcs, in their order. The polyline stays.
    virtual Entities Explode() const = 0;
};

class AcadLWPolyline : public AcadAnyPolyline {};
/// The old-style 2D polyline.
class AcadPolyline : public AcadAnyPolyline {};
class Acad3DPolyline : public AcadAnyPolyline {};

class AcadPoint : public AcadEntity {
public:
    virtual Point3 Coordinates() const = 0;
};

/// An attribute definition inside a block.
class AcadAttribute : public AcadEntity {
public:
    virtual std::string TagString() const = 0;
};

/// An attribute of a block reference.
class AcadAttributeReference : public AcadEntity {
public:
    virtual std::string TagString() const = 0;
    virtual void SetTagString(std::string_view tag) = 0;
    virtual std::string TextString() const = 0;
    virtual void SetTextString(std::string_view text) = 0;
    /// The point that the text is aligned on.
    virtual Point3 InsertionPoint() const = 0;
    virtual void SetInsertionPoint(Point3 point) = 0;
    virtual double Rotation() const = 0;
    virtual void SetRotation(double angle) = 0;
    /// The attribute's own mode, which its definition presets. It hides the text whatever `Visible` says.
    virtual bool Invisible() const = 0;
    virtual void SetInvisible(bool invisible) = 0;
};

/// Its attributes follow every change of its position, rotation and scale.
class AcadBlockReference : public AcadEntity {
public:
    virtual std::string Name() const = 0;
    virtual Point3 InsertionPoint() const = 0;
    virtual void SetInsertionPoint(Point3 point) = 0;
    virtual double Rotation() const = 0;
    virtual void SetRotation(double angle) = 0;
    virtual Point3 ScaleFactors() const = 0;
    /// Refuses a factor of 0.
    virtual void SetScaleFactors(Point3 factors) = 0;
    virtual std::vector<Ref<AcadAttributeReference>> GetAttributes() const = 0;
};

class AcadHatch : public AcadEntity {
public:
    /// Both refuse an entity that is no closed curve.
    virtual void AppendOuterLoop(const AcadEntity& boundary) = 0;
    virtual void AppendInnerLoop(const AcadEntity& boundary) = 0;
    /// Refuses a name that is not one of the host's predefined patterns.
    virtual void SetPattern(std::string_view name) = 0;
    virtual void SetPatternScale(double scale) = 0;
    virtual void SetPatternAngle(double angle) = 0;
};

class AcadDimension : public AcadEntity {
public:
    virtual std::string StyleName() const = 0;
    /// Refuses a style that the drawing does not have.
    virtual void SetStyleName(std::string_view name) = 0;
    /// The overall scale of texts and arrows, which overrides the style's.
    virtual double ScaleFactor() const = 0;
    virtual void SetScaleFactor(double factor) = 0;
    virtual Point3 TextPosition() const = 0;
    /// The text height before `ScaleFactor` is applied.
    virtual double TextHeight() const = 0;
};

} // namespace vexa
