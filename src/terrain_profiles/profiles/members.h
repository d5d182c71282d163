// What holds a profile together: its id, which names the group of its line and the record on each member.
#pragma once

#include "foundation/classification.h"

namespace vexa {

enum class ProfileRole {
    XAxis = 0x4001,
    YAxis = 0x4002,
    XScale = 0x4003,
    YScale = 0x4004,
    XLabel = 0x4005,
    PointLabel = 0x4006,
    BaseBlock = 0x4007,
    ManualPoint = 0x4008,
    GridLine = 0x4009,
    BaseBlockLine = 0x400A,
    YLabel = 0x400A,
    LastDiagramElement = 0x400B, ///< written by earlier releases only
    Line = role::profileLine,
    Axis = role::profileAxis,
    SurveyPoint = role::surveyPoint,
    TerrainPoint = role::terrainPoint,
};

/// A point that the user has set in the diagram. It is ruled and labelled, but no vertex of the line.
struct ManualPoint {
    Ref<AcadEntity> entity;
    double distance = 0; ///< along the axis
    double height = 0;
};

/// The members of one profile by their roles, newest first.
struct ProfileMembers {
    Entities all;
    Ref<AcadEntity> axis;
    Entities points; ///< survey and terrain points
    std::vector<ManualPoint> manualPoints;
    Entities diagram; ///< what an update draws anew, the line included
};

/// Makes a new profile id with its empty group. Nothing where no name is free or the axis refuses its record.
std::optional<std::string> ProfileEED_CreateAxisTag(Context& cx, AcadEntity& axis);
/// A member that refuses its record stays as it is.
void ProfileEED_Tag(AcadEntity& member, std::string_view profileId, ProfileRole role);
void ProfileEED_TagManualPoint(const ManualPoint& point, std::string_view profileId);
/// A profile line's settings hold true for it where it was drawn. So its member record also says where that
/// was, to a tenth of a millimetre.
void ProfileEED_TagLine(AcadAnyPolyline& line, std::string_view profileId);
/// Whether the line lies where it was drawn; true where its record does not say, as in older drawings.
bool Profile_LineAsDrawn(const AcadAnyPolyline& line);

/// Makes the blocks survey points of the profile, and the point entities terrain points. Like the following,
/// it reaches locked layers too: a point without its record would drop out at the next update.
void tagPoints(Context& cx, const Entities& points, std::string_view profileId);
void ProfileEED_RemoveTag(Context& cx, const Entities& members, std::string_view application);
/// The survey and terrain points that the settings record of an old drawing lists.
Entities listedPoints(Context& cx, const AcadEntity& line);
/// Tags them.
void tagListedPoints(Context& cx, const AcadEntity& line, std::string_view profileId);
ProfileMembers profileMembers(Context& cx, std::string_view profileId);
/// Nothing unless the group holds exactly one entity.
Ref<AcadEntity> Profile_GetLineFromGroup(Context& cx, std::string_view profileId);

/// Turns a profile into plain drawing objects. Its terrain points are erased.
void dissolveProfile(Context& cx, std::string_view profileId);
/// Removes what a failed creation has left: the records of the id, its group, and the point entities that
/// carry nothing else. A profile that has its line stays.
void Profile_Purge(Context& cx, std::string_view profileId);

/// Gives an entity the colour, linetype and lineweight of that layer, and moves it there.
void putOnLayer(AcadEntity& entity, std::string_view layer, int color = acByLayer);

} // namespace vexa
