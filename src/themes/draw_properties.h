// How one draw function of a theme draws.
#pragma once

#include "platform/database.h"
#include "themes/themes.h"

namespace vexa {

/// The named values that the theme database holds for one row of the draw functions.
Recordset Rix_GetDrawPropertiesRst(const Themes& themes, int DF_ID);

struct cRixDrawProperty {
    std::string LayerName; ///< empty leaves an entity on its layer
    std::string BlockName;
    double FollowLineDistA = -1;
    double FollowLineDistB = -1;
    int FollowLineCountB = 0;
    std::optional<int> ObjectTypeID; ///< of a road marking; without one the dialog's choice counts
    double Lineweight = -1;          ///< in millimetres; below 0 it is by layer
    int Color = acByLayer;
    std::string Linetype = "BYLAYER";
    double LinetypeScale = 1;
    std::string HatchPatternName = "SOLID";
    double HatchPatternScale = 1;
    double HatchPatternAngle = 0; ///< radians
    int LayerColor = 7;           ///< this and the next two count only for a layer that is made
    std::string LayerLineType = "Continuous";
    double LayerLineWeight = 0;

    /// A name that is not known, and a value that does not fit, change nothing.
    void FillValueFromRst(const Recordset& rows);

    /// It stops at the first step that the host refuses.
    void ChangeEntProperties(Context& cx, AcadEntity& entity) const;
    /// Within the first boundary and around the others, behind all else. Nothing where there is no area to
    /// fill or the pattern is unknown.
    Ref<AcadHatch> CreateHatch(Context& cx, const Entities& boundaries) const;
    void CreateLayer(Context& cx) const;
};

/// Millimetres as the host's hundredths. Throws `HostError` where they are beyond all measure.
int hostLineweight(double millimetres);

} // namespace vexa
