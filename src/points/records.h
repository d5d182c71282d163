// The records of the survey points: a code of the catalogue, a point, a file layout, a rotation rule.
#pragma once

#include "foundation/keyed_collection.h"
#include "platform/object.h"

namespace vexa {

/// A template with placeholders such as "<PNR>-<KGNR>", taken apart once for all the points of its code.
struct Template {
    std::string text;      ///< in upper case
    std::string separator; ///< between its parts, and between those of the attribute
    std::vector<std::string> parts;
};

/// Which point values one attribute of a block shows.
struct Type2BlockAttributes {
    std::string AttName;
    std::size_t AttIndex = 0; ///< its position among the block's attributes
    Template TagString;
    Template TextString;
    bool AttVisibleEnable = false; ///< the user may hide it
};

struct Type2BlockProperties {
    std::string PropName; ///< a placeholder without its brackets
};

/// A point code: a symbol drawing with the definition file beside it.
struct Type2Block {
    std::string BlockName;
    std::string GroupName;
    std::string WipeOut;
    std::string Description; ///< the path of the definition file
    KeyedCollection<Type2BlockAttributes> Attributes;
    KeyedCollection<Type2BlockProperties> Properties;
    std::string BlockFullName; ///< the path of the drawing, in upper case
    std::string DrawingFile;   ///< the same as the folder scan found it, for showing
    int ScaleToPlanscale = 1;
    int OutputToAscii = 1;
    int AutoRotate = 0;
    double AutoRotateAngleRad = 0;
    int IsLabel = 0;
};

struct Type2BlockGroups {
    std::string GroupName;
    std::vector<std::string> BlockNameList;
};

struct TypeVexaPoint {
    std::string PointNumber;
    double X = 0;
    double Y = 0;
    std::optional<double> Z; ///< none where the code shows no height
    std::string PointDesc;
    std::string PointCode;
    double PointScale = 1; ///< of the symbol on the plan
    bool PointHVisible = false;
    int PointHDecPlaces = 0;
    bool PointPNrVisible = false;
    std::string PointKGNumber; ///< of the cadastral community
    std::string PointVHW;
    std::string PointIND;
    std::string PointLCode;
    double PointRotation = 0;
    std::string PointLayer;
    std::string AcadHandle; ///< this and the id are those of its block, where it has one
    ObjectId AcadObjectID = 0;

    Point3 position() const { return {X, Y, Z.value_or(0)}; }
};

/// Counted from 1, both ends included. A text field whose `to` is 0 is absent.
struct Columns {
    int from = 0;
    int to = 0;
};

struct TypeAsciiFileFormat {
    std::string ConfigName;
    Columns PNr, PX, PY, PZ, PDesc, PCode, KGNr, VHW, IND, LCODE;
    std::string PX_DecSep, PY_DecSep, PZ_DecSep;
};

enum class RotationType { Keep, Zero, ViewTwist, AlongCurve, LikeNeighbour };

struct TypeSymbAutoRotate {
    std::string SymbName;
    RotationType RotType = RotationType::Keep;
    double RotAngleRad = 0; ///< added to what the type gives
};

} // namespace vexa
