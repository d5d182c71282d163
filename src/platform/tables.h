// The named things of a drawing. Names ignore letter case; a name that is empty or holds one of
// < > / \ " : ; ? * | , = ` is refused.
#pragma once

#include "platform/entities.h"

namespace vexa {

class AcadNamedObject : public AcadObject {
public:
    virtual std::string Name() const = 0;
};

template <class T>
class AcadTable : public AutomationObject {
public:
    virtual Ref<T> Item(std::string_view name) const = 0;
    virtual std::vector<Ref<T>> Items() const = 0;
};

template <class T>
class AcadGrowingTable : public AcadTable<T> {
public:
    /// The entry of that name, made where there is none.
    virtual Ref<T> Add(std::string_view name) = 0;
};

class AcadLayer : public AcadNamedObject {
public:
    virtual int Color() const = 0;
    /// Refuses a number outside 1 to 255.
    virtual void SetColor(int color) = 0;
    virtual void SetLinetype(std::string_view name) = 0;
    virtual void SetLineweight(int weight) = 0;
    virtual bool Freeze() const = 0;
    /// The current layer cannot be frozen.
    virtual void SetFreeze(bool frozen) = 0;
    virtual bool LayerOn() const = 0;
    virtual void SetLayerOn(bool on) = 0;
    virtual bool Lock() const = 0;
    virtual void SetLock(bool locked) = 0;
};

class AcadLinetypes : public AcadTable<AcadNamedObject> {
public:
    /// Loads a definition from one of the host's linetype files; refused where the file has none.
    virtual void Load(std::string_view name, std::string_view file) = 0;
};

class AcadDimStyle : public AcadNamedObject {
public:
    /// Takes over the drawing's current dimension variables, such as "DIMSCALE".
    virtual void CopyFromDocument() = 0;
};

/// A user coordinate system.
class AcadUCS : public AcadNamedObject {
public:
    /// Refuses axes that are not at right angles.
    virtual void Define(Point3 origin, Point3 xVector, Point3 yVector) = 0;
    virtual Point3 XVector() const = 0;
};

/// An erased member leaves its groups. Deleting a group leaves its members in the drawing.
class AcadGroup : public AcadNamedObject {
public:
    virtual std::size_t Count() const = 0;
    virtual Entities Items() const = 0;
    virtual void AppendItems(const Entities& members) = 0;
};

/// A block definition.
class AcadBlock : public AcadNamedObject {
public:
    virtual std::size_t Count() const = 0;
    /// The entities from that position on, oldest first. It costs what it returns, so that the newest
    /// entities of a large drawing are cheap to get.
    virtual Entities Items(std::size_t from = 0) const = 0;
};

/// New entities get the current layer, colour and linetype.
class AcadModelSpace : public AcadBlock {
public:
    virtual Ref<AcadPoint> AddPoint(Point3 position) = 0;
    virtual Ref<AcadLine> AddLine(Point3 start, Point3 end) = 0;
    /// Both refuse fewer than two vertices.
    virtual Ref<AcadLWPolyline> AddLightWeightPolyline(const std::vector<Point2>& vertices) = 0;
    virtual Ref<Acad3DPolyline> Add3DPoly(const std::vector<Point3>& vertices) = 0;
    /// A hatch of a predefined pattern, as yet without loops.
    virtual Ref<AcadHatch> AddHatch(std::string_view pattern) = 0;
    virtual Ref<AcadDimension> AddDimAligned(Point3 first, Point3 second, Point3 textPosition) = 0;
    /// Inserts a block of the drawing by its name, or a drawing file by its path. A file becomes the block
    /// named like it, anew where that exists, and brings along the definitions that the drawing lacks.
    /// The attributes get their default texts. Refused where there is no such block or readable file.
    virtual Ref<AcadBlockReference> InsertBlock(Point3 position, std::string_view nameOrPath, Point3 scale,
                                                double rotation) = 0;
};

} // namespace vexa
