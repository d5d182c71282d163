/*
 * Checks how numbers and label templates become the text of a profile, in German notation. A
 * template field holds a name, a number picture and a suffix, parted by semicolons; labelText
 * looks up the name and formats a number by its picture.
 */
#include "terrain_profiles/profiles/label_text.h"

#include <gtest/gtest.h>

namespace vexa::test {
namespace {

TEST(ProfileLabels, NumbersFollowTheirPicture)
{
    // A tie rounds away from zero (7.25 gives 7,3), a value rounded to zero loses its minus, and
    // digits fill a picture from the right around a literal such as the plus.
    const struct {
        double value;
        const char* picture;
        const char* text;
    } cases[] = {
        {212.347, "0.00", "212,35"},  {99.996, "0.00", "100,00"},        {0.5, "#.0", ",5"},
        {-0.004, "0.00", "0,00"},     {-12.5, "000.0", "-012,5"},        {20, "0.##", "20"},
        {20.5, "0.0##", "20,5"},      {1234567.8, "#,##0", "1.234.568"}, {1234.5, "0+000.00", "1+234,50"},
        {40, "0+000.00", "0+040,00"}, {7.25, "H=0.0m", "H=7,3m"},        {0.25, "", "0,25"},
        {12.34, ".0", "12,3"},
    };
    for (const auto& [value, picture, text] : cases)
        EXPECT_EQ(pictureText(value, picture), text) << picture;
}

TEST(ProfileLabels, TagsAreTemplates)
{
    const LabelValues values{
        .height = 212.347, .station = 125, .pointNumber = "007", .scaleX = 500, .labelA = "Weg"};
    // Names ignore case and outer blanks. A field that is unknown or has no value vanishes
    // together with its suffix, and semicolons after the second belong to the suffix.
    const std::pair<const char*, const char*> cases[] = {
        {"STAT.:$STATION;0.000$M", "STAT.:125,000M"},
        {" hoehe ;0.0;M;ü", "212,3M;ü"},
        {"PNR;", "007"},
        {"PNR;0", "7"},
        {"a$XYZ;0.0;CM$b", "ab"},
        {"1:$scalex;0$ 1:$SCALEY;0;!", "1:500 1:"},
        {"PROFBEZA;0.00;-", "Weg-"},
        {"HOEHE", "HOEHE"},
        {"", ""},
    };
    for (const auto& [tag, text] : cases)
        EXPECT_EQ(labelText(tag, values), text) << tag;
    EXPECT_EQ(labelText("PNR;;x", {}), "");
    EXPECT_EQ(labelText("PNR;0.0", {.pointNumber = "12A"}), "12A");

    // The number stands for the station; the height has no value here and leaves nothing behind.
    EXPECT_EQ(QuerProfil_FormatLabel("Stat.: $= station; 0,00 ;$ m$=HOEHE;0$", 1040), "Stat.: 1040,00 m");
}

} // namespace
} // namespace vexa::test
