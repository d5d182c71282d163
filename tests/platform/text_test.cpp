/*
 * Checks the text and number helpers by plain calls, without a drawing or a fixture. Texts are
 * UTF-8 and are counted and matched by characters, not bytes. Numbers are read and written with a
 * decimal comma unless a point is asked for.
 */
#include "platform/numbers.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vexa {
namespace {

TEST(Text, LetterCaseKnowsUmlauts)
{
    // In Latin-1 a small letter lies 32 above its capital, but 32 below ÷ lies ×, and ß has no
    // single capital there. Both must stay as they are.
    EXPECT_EQ(toUpper("Gelände süß ÷"), "GELÄNDE SÜß ÷");
    EXPECT_TRUE(equalsIgnoreCase("Böschung", "BÖSCHUNG"));
    EXPECT_FALSE(equalsIgnoreCase("Böschung", "BÖSCHUNGEN"));
}

TEST(Text, EveryByteSurvivesTheCodePage)
{
    // Windows-1252 leaves five byte values unassigned; they have to survive the round trip as
    // well, like the zero byte.
    std::string bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_EQ(toWindows1252(fromWindows1252(bytes)), bytes);
    EXPECT_EQ(fromWindows1252("\xE4\x80"), "ä€");
    EXPECT_EQ(toWindows1252("π"), "?");
    EXPECT_EQ(characterCount("Größe €"), 7u);
    EXPECT_EQ(toUtf8(toCharacters("cut \xC3")), "cut Ã");
}

TEST(Text, WildcardsMatchWholeTexts)
{
    // The ? stands for the whole Ü, although that takes two bytes. For "abab" the star must reach
    // past the first "ab", and a bracket that is not closed stands for itself.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ACDBPOLYLINE", "*LINE", true}, {"ACDBLINES", "*LINE", false}, {"SCHLÜSSEL", "SCHL?SSEL*", true},
        {"2004-01", "####-##", true},    {"200x-01", "####-##", false}, {"W", "[A-Z]", true},
        {"W", "[!V-X]", false},          {"a[b", "a[b", true},          {"", "*", true},
        {"abab", "*ab", true},           {"line", "LINE", false}};
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(like(text, pattern), matches) << text << " against " << pattern;
}

TEST(Numbers, AWholeTextIsANumberOrNone)
{
    EXPECT_EQ(parseNumber(" -6,5 "), -6.5);
    EXPECT_EQ(parseNumber("+5312345.678", DecimalMark::Point), 5312345.678);
    for (const char* text : {"", "1234.56", "1,2,3", "12a", "inf", "nan", "1e999", "+-1"})
        EXPECT_EQ(parseNumber(text), std::nullopt) << text;

    EXPECT_EQ(leadingNumber(" 2,5"), 2);
    EXPECT_EQ(leadingNumber("x1"), 0);
    EXPECT_EQ(leadingNumberEitherMark("0,30 mm"), 0.3);
}

TEST(Numbers, WholeNumbersRoundHalvesToEvenAndKnowTheirRange)
{
    // 32767.5 rounds to 32768, which no longer fits, so the range is checked on the rounded value.
    EXPECT_EQ(toInt16(17.5), 18);
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(32767.5), std::nullopt);
    EXPECT_EQ(toInt32(3e9), std::nullopt);
}

TEST(Numbers, TextsShowWhatPeopleExpect)
{
    // Halves go away from zero, judged by the decimal number that was meant: 12.34499999973923 is
    // 12.345 but for the noise of a subtraction and gives 12,35, while 12.3449994 is really
    // smaller and gives 12,34. A value that rounds to zero loses its minus sign.
    const std::tuple<double, int, const char*> cases[] = {
        {2.675, 2, "2,68"},
        {-0.5, 3, "-0,500"},
        {-0.0004, 3, "0,000"},
        {999.996, 2, "1000,00"},
        {7, 0, "7"},
        {0.5, 0, "1"},
        {0.006, 2, "0,01"},
        {0, 2, "0,00"},
        {5312345.6785, 3, "5312345,679"},
        // Differences of national coordinates: 4512312.345 - 4512300, 5345602.675 - 5345600.
        {12.34499999973923, 2, "12,35"},
        {2.6749999998137355, 2, "2,68"},
        {12.3449994, 2, "12,34"},
        {0.0000004, 7, "0,0000004"}};
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(fixedText(value, decimals), text);

    // numberText drops the noise in the last digits, while exactText keeps as many as are needed
    // to read the same double back, here 17.
    EXPECT_EQ(numberText(0.1 + 0.2), "0,3");
    EXPECT_EQ(numberText(750), "750");
    EXPECT_EQ(numberText(0.00001, DecimalMark::Point), "1E-05");
    EXPECT_EQ(exactText(5), "5.0");
    EXPECT_EQ(exactText(33512345.123456787), "33512345.123456787");
}

} // namespace
} // namespace vexa
