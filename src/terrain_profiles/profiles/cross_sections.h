// Section lines square to an axis, and the series of profiles along them.
#pragma once

#include "terrain_profiles/profiles/profiles.h"

namespace vexa {

struct TypeProfileQuerEnt {
    Ref<AcadLine> LineEnt;
    double StationNumber = 0;
};

struct SectionLayout {
    double leftWidth = 0;
    double rightWidth = 0;
    double spacing = 0;
};

struct SeriesLayout {
    std::optional<Point3> firstBasePoint; ///< without it the user shows each base point
    Point3 step;                          ///< from one base point to the next
    std::string labelA;
    std::string labelB; ///< may hold a station field
};

/// Its section lines stay in the drawing when it ends.
class CrossSections {
public:
    explicit CrossSections(Profiles& profiles) : m_profiles(profiles) {}

    /// A new axis takes the section lines of the old one away.
    void pickAxis();
    /// Replaces the section lines. Both report a missing axis.
    void drawSectionLines(const SectionLayout& layout);
    void eraseSectionLines();
    /// One profile of the surface for each section line that is still there.
    void createProfiles(const SeriesLayout& layout) const;

private:
    bool hasAxis() const;
    void QuerProfil_DrawSectionLine(double station, double length, const SectionLayout& layout);
    void QuerProfil_EraseSectionLines();

    Profiles& m_profiles;
    Ref<AcadEntity> AxisEnt;
    std::vector<TypeProfileQuerEnt> QuerEnts;
};

} // namespace vexa
