// A point as a line of fixed columns. What does not fit the layout is a `HostError`.
#pragma once

#include "points/records.h"

namespace vexa {

/// Its number alone, to name a point whose line cannot be read; empty where not even that can.
std::string pointNumberIn(std::string_view line, const TypeAsciiFileFormat& format);
TypeVexaPoint parsePointLine(std::string_view line, const TypeAsciiFileFormat& format);
/// Which of easting and northing the line gives. A blank line or an instrument's header gives neither;
/// without one of them, a point would lie at 0.
struct PositionGiven {
    bool easting = false;
    bool northing = false;
};
PositionGiven positionIn(std::string_view line, const TypeAsciiFileFormat& format);

struct ExportDecimals {
    int coordinates = 4;
    int heights = 4;
};

/// Texts and decimals are cut to their columns; a number's sign and whole digits never are.
std::string pointLine(const TypeVexaPoint& point, const TypeAsciiFileFormat& format, ExportDecimals decimals);

} // namespace vexa
