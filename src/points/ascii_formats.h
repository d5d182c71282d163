// The user's layouts of point files, kept in "AsciiFormats.dat".
#pragma once

#include "points/points.h"

#include <array>

namespace vexa {

/// In the order of the store, which is also that of the editor's boxes.
constexpr std::array storedColumns = {&TypeAsciiFileFormat::PNr,   &TypeAsciiFileFormat::PX,
                                      &TypeAsciiFileFormat::PY,    &TypeAsciiFileFormat::PZ,
                                      &TypeAsciiFileFormat::PDesc, &TypeAsciiFileFormat::PCode,
                                      &TypeAsciiFileFormat::KGNr,  &TypeAsciiFileFormat::VHW,
                                      &TypeAsciiFileFormat::LCODE, &TypeAsciiFileFormat::IND};
constexpr std::array storedSeparators = {&TypeAsciiFileFormat::PX_DecSep, &TypeAsciiFileFormat::PY_DecSep,
                                         &TypeAsciiFileFormat::PZ_DecSep};

/// A format as the user has typed it.
struct FormatTexts {
    std::string name;
    std::array<std::string, 2 * storedColumns.size()> columns;
    std::array<std::string, storedSeparators.size()> separators;
};

/// Rebuilds `AsciiFormatCollection`, and returns the names in the order of the store.
std::vector<std::string> loadAsciiFormats(Points& points);
/// Replaces the first format of that name, or adds one, after making a backup. It says what goes wrong.
void saveAsciiFormat(Context& cx, const FormatTexts& format);

/// The one chosen in the dialog; null where there is none.
const TypeAsciiFileFormat* chosenAsciiFormat(const Points& points);

} // namespace vexa
