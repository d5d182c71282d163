// Tokens, files, settings and the accessors that read the configuration.
#include "foundation/configuration.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "foundation/tokens.h"
#include "tests/support/addin_test.h"
#include "workbench/system/atomic_file.h"

namespace vexa::test {
namespace {

TEST(Tokens, AreNumberedFromZero)
{
    // The result is the index of the last token, not their number: three tokens give 2. An empty
    // text or separator counts as a single token.
    EXPECT_EQ(KVT_STR_TokenUBound("a;b;c", ";"), 2);
    EXPECT_EQ(KVT_STR_TokenUBound("", ";"), 0);
    EXPECT_EQ(KVT_STR_TokenUBound("abc", ""), 0);
    // The leading separator makes token 0 empty. An index outside the tokens, such as 3 or -2,
    // gives an empty text and no error.
    for (const auto& [index, token] : {std::pair{0, ""}, {1, "b"}, {lastToken, "c"}, {3, ""}, {-2, ""}})
        EXPECT_EQ(KVT_STR_GetToken(";b;c", index, ";"), token) << index;
}

TEST(Tokens, BetweenAnOpeningAndAClosing)
{
    for (const auto& [index, token] : {std::pair{0, "1"}, {1, "<PNr>"}, {2, ""}, {-2, ""}})
        EXPECT_EQ(KVT_STR_GetTokensFrom("NR{1}{<PNr>}", index, "{", "}"), token) << index;
    // The last token begins after the last opening and ends before the closing. Where the closing
    // is missing the result is empty, unless the final argument asks for the rest of the text.
    EXPECT_EQ(KVT_STR_GetTokensFrom("C:\\A\\BAUM.DWG", lastToken, "\\", ".DWG"), "BAUM");
    EXPECT_EQ(KVT_STR_GetTokensFrom("C:\\A\\BAUM.DXF", lastToken, "\\", ".DWG"), "");
    EXPECT_EQ(KVT_STR_GetTokensFrom("C:\\A\\BAUM.DXF", lastToken, "\\", ".DWG", true), "BAUM.DXF");
}

using Files = AddinTest;

TEST_F(Files, TheScanGoesDepthFirstAndTheFirstOfANameWins)
{
    workbench::makeFolders("s/a/tief/tiefer");
    workbench::makeFolders("s/b");
    for (const char* file :
         {"s/Z.dwg", "s/x.dwgx", "s/x.dxf", "s/a/z.DWG", "s/a/tief/tiefer/Öl.DwG", "s/b/öl.dwg", "s/b/B.dwg"})
        writeText(file, "");

    using testing::EndsWith;
    // Folders and file names are matched without regard to case, umlauts included. Z.dwg hides
    // a/z.DWG, and the deep Öl.DwG hides the one in b, because a is searched to its depth before
    // b. The extension has to match in full, which leaves out .dwgx.
    EXPECT_THAT(BlockDir_GetDwgFiles(cx(), "S"),
                ElementsAre(EndsWith("\\Z.dwg"), EndsWith("tiefer\\Öl.DwG"), EndsWith("b\\B.dwg")));
    EXPECT_THAT(BlockDir_GetDwgFiles(cx(), "nirgends"), IsEmpty());
}

TEST_F(Files, ACopyReplacesOnlyWhereAskedTo)
{
    writeText("alt", "alt\n");
    writeText("neu", "neu\n");
    // A missing source fails before the target is touched, even where replacing is allowed.
    EXPECT_FALSE(KVT_FS_CopyFile(cx(), "fehlt", "alt", true));
    EXPECT_FALSE(KVT_FS_CopyFile(cx(), "neu", "alt", false));
    EXPECT_EQ(readText("alt"), "alt\n");
    EXPECT_TRUE(KVT_FS_CopyFile(cx(), "neu", "alt", true));
    EXPECT_EQ(readText("alt"), "neu\n");
}

class Settings : public AddinTest {
protected:
    void store(std::string_view version, std::string_view name, std::string_view text)
    {
        cx().system.registry.SaveSetting({"VEXA16", version, name}, text);
    }

    // Reads version 4 alone, without the fallback, and so shows what was really stored there.
    std::optional<std::string> stored(std::string_view name)
    {
        return cx().system.registry.GetSetting({"VEXA16", "4", name});
    }
};

TEST_F(Settings, FallBackToOlderVersionsAndStoreOnlyTheDefault)
{
    // Of the two older versions the newer one wins, and its value is not copied to version 4.
    // Version 5 is newer than the current one and is passed over, so "Neu" gets the default, which
    // is then stored.
    store("2", "Alt", "zwei");
    store("3", "Alt", "drei");
    store("5", "Neu", "fünf");

    EXPECT_EQ(KVT_REG_GetSetting(cx(), "Alt", "Vorgabe"), "drei");
    EXPECT_EQ(stored("Alt"), std::nullopt);
    EXPECT_EQ(KVT_REG_GetSetting(cx(), "Neu", "Vorgabe"), "Vorgabe");
    EXPECT_EQ(stored("Neu"), "Vorgabe");
    EXPECT_FALSE(KVT_REG_SaveSetting(cx(), "", "ohne Namen"));
}

TEST_F(Settings, AreReadAsTheKindOfTheDefault)
{
    store("4", "Komma", "2,5");
    store("4", "Minus", "-1.5");
    store("4", "Wort", "vielleicht");
    store("4", "Ja", "Wahr");

    // The type of the default selects the conversion. As a number, "2,5" ends at the comma and
    // gives 2; as an integer, -1.5 is rounded to -2. A word gives 0 and not the default of 7,
    // whereas a flag that cannot be read throws.
    EXPECT_EQ(KVT_REG_GetSetting(cx(), "Komma", 0.0), 2.0);
    EXPECT_EQ(KVT_REG_GetSetting(cx(), "Minus", 0), -2);
    EXPECT_EQ(KVT_REG_GetSetting(cx(), "Wort", 7), 0);
    EXPECT_TRUE(KVT_REG_GetFlag(cx(), "Ja", false));
    EXPECT_THROW(KVT_REG_GetFlag(cx(), "Wort", false), HostError);
}

TEST_F(Settings, ASecretIsReadInTheDigitFormAndStoredProtected)
{
    store("4", "Geheim",
          "556"
          "4252"
          "69"); // 65, 252 and 9
    EXPECT_EQ(KVT_REG_GetSettingScrambled(cx(), "Geheim", ""), "Aü\t");

    ASSERT_TRUE(KVT_REG_SaveSettingScrambled(cx(), "Geheim", "Grenzstein"));
    // Reading again after quitting shows that the value does not depend on the session that stored
    // it.
    quit();
    EXPECT_THAT(stored("Geheim").value(), Not(HasSubstr("Grenzstein")));
    EXPECT_EQ(KVT_REG_GetSettingScrambled(cx(), "Geheim", ""), "Grenzstein");

    // The list is built once, before the loop, so the first entry is cut from the intact value and
    // not from one already damaged. Damage raises an error; the default is not used to cover it.
    for (const std::string& damaged :
         {stored("Geheim")->substr(0, 30), std::string("55"), std::string("4999"), std::string("Klartext")}) {
        store("4", "Geheim", damaged);
        EXPECT_THROW(KVT_REG_GetSettingScrambled(cx(), "Geheim", ""), HostError) << damaged;
    }
}

using Configuration = AddinTest;

TEST_F(Configuration, ConvertsTheFieldsAsTheyStand)
{
    MainDialog& form = cx().form();
    EXPECT_EQ(Config_GetBoeschShortRatio(cx()), 0.5);
    EXPECT_EQ(Config_GetVerkehrSigSize1(cx()), 0.25);

    form.setText("TXT_Config_DezimalPlacesHeight", "2,5");
    // The comma ends the number here as well, so 2 is read.
    EXPECT_EQ(Config_GetDezimalPlacesHeight(cx()), 2);
    form.setText("TXT_Config_SigValues(7)", "");
    // An empty field counts as 0 here, and blanks around the number are ignored, but the same
    // empty text in SigValues(0) below is an error. The fields do not share one rule.
    EXPECT_EQ(Config_GetSigValues7(cx()), 0);
    form.setText("TXT_Config_SigValues(7)", " 3 ");
    EXPECT_EQ(Config_GetSigValues7(cx()), 3);
    form.setText("TXT_Config_SymbolDir", "c:\\cad\\symbols\\vexa\\dkm");
    // The path is put into capitals, and its VEXA folder becomes VEXA_RIX.
    EXPECT_EQ(Config_GetRixSymbolDir(cx()), "C:\\CAD\\SYMBOLS\\VEXA_RIX\\DKM");

    form.setText("TXT_Config_SigValues(0)", "");
    EXPECT_THROW(Config_GetSigValues0(cx()), HostError);
    form.setText("TXT_Config_SigValues(1)", "0");
    // SigValues(0) is still empty at this point and SigValues(1) is zero. The ratio that was 0.5
    // at the start is now refused.
    EXPECT_THROW(Config_GetBoeschShortRatio(cx()), HostError);
}

TEST_F(Configuration, TheBoxesChooseLayersAndLabelBlocks)
{
    // While the box for the active layer is on, the name is that of the current layer. The script
    // below switches it off, and the layer's own name and colour apply.
    EXPECT_EQ(Config_GetBemLayerName(cx()), "0");
    run("set CHK_Config_BemActiveLayer 0\nset TXT_Config_BemLayer(1) 12ab\n"
        "set CHK_Config_Profil_Beschriftungsfarben_ByBlock(0) 1\nset CHK_Config_Profil_ScaleOptions_NEU 1");

    EXPECT_EQ(Config_GetBemLayerName(cx()), "Vexa_Bem");
    // Only the leading digits of "12ab" count.
    EXPECT_EQ(Config_GetBemLayerColor(cx()), 12);
    // The box with index 0 changes the block for the Y axis and leaves that for the P axis as it
    // was.
    EXPECT_EQ(Config_GetProfilLabelBlockY(cx()), "VexaProfilBeschriftungYAchse_CVB");
    EXPECT_EQ(Config_GetProfilLabelBlockP(cx()), "VexaProfilBeschriftungPAchse");
    EXPECT_TRUE(Config_GetProfilScaleOptionsNEU(cx()));

    // This accessor does more than read: after the call its layer is the current one in the
    // drawing, with colour 1. A caller that needs the former layer has to remember it beforehand.
    EXPECT_EQ(Config_GetProfilLayer1(cx()), "Vexa_PRO_Profillinie");
    EXPECT_EQ(doc().ActiveLayer()->Name(), "Vexa_PRO_Profillinie");
    EXPECT_EQ(doc().ActiveLayer()->Color(), 1);
}

} // namespace
} // namespace vexa::test
