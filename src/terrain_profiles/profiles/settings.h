// The settings of a profile diagram: its mapping, its record on the profile line, and the drawing's defaults.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// The application of the settings record.
constexpr std::string_view profileApplication = "VexaProfile";

/// The look of a diagram, which passes from one profile to the next. 0 switches an element off.
struct DiagramStyle {
    double DiagScaleGlobal = 1;
    double DiagScaleX = 1;
    double DiagScaleY = 1;
    int AxisOnX = 1;
    int AxisOnY = 1;
    int GridLinesX = 1;
    int GridLinesY = 0;
    double TicsDistX = 0;
    double TicsDistY = 0;
    double TxtScaleX = 0;
    double TxtScaleY = 0;
    double TxtScaleP = 0;
    int BaseBlockOn = 0;
};

struct ProfileSettings : DiagramStyle {
    std::string HandleOfAxis;
    Point3 BasePoint;
    double BaseHeight = 0;    ///< the height that the base point stands for
    double StationOffset = 0; ///< the distance along the axis that is shown as station 0
    std::string LabelA;
    std::string LabelB;

    /// Where a distance along the axis and a height lie in the diagram.
    Point3 position(double distance, double height) const;
    /// The way back; nothing under a scale of 0.
    std::optional<double> distanceAt(double x) const;
    std::optional<double> heightAt(double y) const;
    double station(double distance) const { return distance - StationOffset; }
};

/// The n of the scale 1:n that a scale factor stands for, and the other way round; nothing for 0.
std::optional<double> scaleDenominator(double factor);

/// The style of the profile that was last made or updated in this drawing.
DiagramStyle rememberedStyle(Context& cx);
void rememberStyle(Context& cx, const DiagramStyle& style);

/// Whether the entity has a settings record, readable or not.
bool Profile_IsProfile(const Ref<AcadEntity>& entity);
void ProfileEED_Write(AcadEntity& line, const ProfileSettings& settings);
/// Nothing where the record is missing or damaged.
std::optional<ProfileSettings> ProfileEED_Read(const AcadEntity& line);
/// Old drawings list the handles of a profile's points in its record, instead of tagging the points.
std::vector<std::string> listedPointHandles(const AcadEntity& line);

/// 1000 where there is none to be had.
double ProfileEED_GetMassstabX(const AcadEntity& line);
double ProfileEED_GetMassstabY(const AcadEntity& line);
/// Both take only a denominator above 0.
void ProfileEED_SetMassstabX(AcadEntity& line, double massstab);
void ProfileEED_SetMassstabY(AcadEntity& line, double massstab);

} // namespace vexa
