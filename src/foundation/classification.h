// What an entity is to the add-in, read from its extended data.
#pragma once

#include "foundation/context.h"

#include <array>

namespace vexa {

/// The kinds of object that an entity can belong to, as bits.
namespace objectGroup {
constexpr int point = 0x1000;
constexpr int symbol = 0x2000;
constexpr int profile = 0x4000;
} // namespace objectGroup

/// The roles that decide about a rebuild. A member records its role under its group's name.
namespace role {
constexpr int generated = 0x2001;
constexpr int baseLine1 = 0x2100;
constexpr int baseLine2 = 0x2200;
constexpr int profileLine = 0x4100;
constexpr int profileAxis = 0x4200;
constexpr int surveyPoint = 0x4220;
constexpr int terrainPoint = 0x4230;
} // namespace role

constexpr bool hasBits(int value, int bits)
{
    return (value & bits) == bits;
}

/// The kinds of line symbol, which also start their groups' names.
constexpr std::array<std::string_view, 5> symbolKinds = {"VexaBoesch", "VexaMauer", "VexaZaun",
                                                         "VexaVerkehrLinie", "VexaVerkehrFlaeche"};

/// An entity as a member of one line symbol or profile.
struct Type3VexaObjectInfo {
    Ref<AcadEntity> Object;
    std::string ObjectGroupName; ///< "VexaSig" or "VexaProfile"
    int ObjectGroupNumber = 0;   ///< one bit of `objectGroup`
    std::string ObjectTypeName;  ///< one of `symbolKinds`, or "VexaProf"
    int ObjectSubType = 0;       ///< its role
    std::string GroupID;
};

struct ObjectMarks {
    int groups = 0; ///< bits of `objectGroup`
    XData xdata;    ///< all that was read to find them
};

/// An attribute counts as its block reference, an anonymous block as nothing.
ObjectMarks ObjectEvents_GetObjectGroup(Context& cx, const Ref<AcadEntity>& entity);
/// One record for each symbol and profile that the extended data name.
std::vector<Type3VexaObjectInfo> ObjectEvents_GetObjectInfos(const Ref<AcadEntity>& entity,
                                                             const XData& xdata);

} // namespace vexa
