// The texts of profile labels, made from templates whose parts are separated by "$".
#pragma once

#include "terrain_profiles/profiles/settings.h"

namespace vexa {

/// A number by a picture such as "0.00" or "0+000.0": "0" is a digit, "#" a digit where it is significant,
/// "." the place of the decimal comma and "," groups the thousands; the rest is copied. Without a picture
/// it is the general form.
std::string pictureText(double value, std::string_view picture);

/// What one label can show. A field without a value is left out, its suffix too.
struct LabelValues {
    std::optional<double> height;           ///< HOEHE
    std::optional<double> station;          ///< STATION
    std::optional<std::string> pointNumber; ///< PNR
    std::optional<double> scaleX;           ///< SCALEX
    std::optional<double> scaleY;           ///< SCALEY
    std::string labelA;                     ///< PROFBEZA
    std::string labelB;                     ///< PROFBEZB
};

/// Expands an attribute's tag, whose fields are NAME;PICTURE or NAME;PICTURE;SUFFIX.
std::string labelText(std::string_view tag, const LabelValues& values);
/// Sets the text of each attribute from its tag.
void Profile_SetLabelAttributes(const AcadBlockReference& label, const LabelValues& values);

/// Expands the description of a cross section, whose one field is =STATION;PICTURE.
std::string QuerProfil_FormatLabel(std::string_view label, double station);

} // namespace vexa
