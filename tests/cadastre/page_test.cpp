/*
 * Tests the cadastre page itself: logging in and out, remembering a password, the log level and
 * the checks of its fields. Scripts work the page as a user would, and the tests read the
 * messages, the controls and the files left on disk. Several tests use the database that their own
 * first login creates. What must not happen is checked as well, such as a changed key file or a
 * password in clear text.
 */
#include "cadastre/cadastre.h"
#include "platform/text.h"
#include "tests/cadastre/cadastre_test.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/sqlite.h"

#include <QLineEdit>
#include <QTest>

#include <filesystem>

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

const std::string gaveUp =
    "[Vexa16] Angaben für Datenbankinterface (UserName, Passwort, MetaDB) ungültig ==> ABBRUCH";
const std::string cancel = "click cmdCancel\n";

class CadastrePage : public DialogTest {
protected:
    bool isConnected()
    {
        // The button that connects is enabled exactly while there is no connection. The eight
        // others must all show the opposite, so every call also checks that the page agrees with
        // itself.
        const bool connected = !form().control("CMD_TrelInt_DBConnect(0)").isEnabled();
        for (const char* name : {"DBConnect(1)", "DBgetVZ", "VZSelect", "VZNoSelect", "AddToDB", "DelFromDB",
                                 "BM_DelFromDB", "MsgShow"})
            EXPECT_EQ(form().control(std::string("CMD_TrelInt_") + name).isEnabled(), connected) << name;
        return connected;
    }
};

TEST_F(CadastrePage, TheFirstLoginCreatesTheDatabaseAndLaterOnesAreChecked)
{
    EXPECT_FALSE(isConnected());
    EXPECT_THAT(run(connect + logIn()), HasSubstr("Meta_TrelCAD wurde für den Benutzer Jörg neu angelegt"));
    EXPECT_TRUE(isConnected());
    EXPECT_EQ(run(disconnect + "print LST_TrelSymbStatus"), "1\n2\n3\n");
    EXPECT_FALSE(isConnected());

    // Three logins in one dialog: a wrong password, a user name that reads like a piece of SQL,
    // and the right pair.
    const std::string said = run(connect + logIn("falsch") + logIn("Straße'; --", "' OR ''='") + logIn());
    // Splitting at the message gives one part more than there are messages, so 3 parts mean two
    // refusals.
    EXPECT_EQ(split(said, "Anmeldung abgelehnt").size(), 3);
    EXPECT_THAT(said, Not(HasSubstr("angelegt")));
    EXPECT_TRUE(isConnected());
}

TEST_F(CadastrePage, SixRefusalsOrCancelEndTheAttempts)
{
    run(connect + logIn() + disconnect);
    const std::string again = "click cmdOK\n";
    EXPECT_THAT(failureOf(connect + logIn("falsch") + again + again + again + again + again + logIn()),
                HasSubstr("test:10: there is no control txtUserName"));
    EXPECT_THAT(takeTranscript(), HasSubstr(gaveUp));

    EXPECT_THAT(run(connect + "set txtUserName Anna\n" + cancel), HasSubstr(gaveUp));
    // The name typed before a cancel is not remembered; the last user who got in is offered.
    EXPECT_THAT(run(connect + "print txtUserName\n" + cancel), HasSubstr("Jörg\n"));
    // The script's end closes the second attempt by its close box, which must not count as the OK before.
    EXPECT_EQ(split(run(connect + logIn("falsch")), "Anmeldung abgelehnt").size(), 2);
    EXPECT_FALSE(isConnected());
}

TEST_F(CadastrePage, NoDatabaseComesFromAnEmptyLoginOrANameThatLeavesTheFolder)
{
    // An empty password, an empty user, a name that climbs out of the folder with either kind of
    // slash, and an empty name.
    for (const std::string& steps :
         {logIn(""), logIn("geheim", ""), "set TXT_ConfigTrel_MetaDBName ../außen\n" + logIn(),
          "set TXT_ConfigTrel_MetaDBName ..\\außen\n" + logIn(),
          "set TXT_ConfigTrel_MetaDBName\n" + logIn()}) {
        EXPECT_THAT(run(connect + steps + cancel), HasSubstr("Anmeldung abgelehnt")) << steps;
        EXPECT_FALSE(isConnected());
    }
    // Searches the whole working folder, so that a database created in the wrong place is found
    // too.
    for (const auto& file : fs::recursive_directory_iterator("."))
        EXPECT_NE(file.path().extension(), ".sqlite");
}

TEST_F(CadastrePage, AServerErrorIsShownAndLeavesTheFileAlone)
{
    fs::create_directories("home/cadastre");
    // Text where the database should be must lead to an error, and the file must not be replaced
    // by a new database.
    writeText(databaseFile, "Das ist keine Datenbank.");
    EXPECT_THAT(run(connect + logIn()),
                testing::ContainsRegex("\\[Vexa16\\] .*Meta_TrelCAD.sqlite: Datenbankfehler"));
    EXPECT_FALSE(isConnected());
    EXPECT_EQ(readText(databaseFile), "Das ist keine Datenbank.");
}

TEST_F(CadastrePage, ARememberedPasswordSurvivesARestartAndIsNowhereInTheClear)
{
    std::string said = run(connect + "set CHK_PwdSave 1\n" + logIn("Geheimnis"));
    // The restart leaves the password no way to the next dialog but through the disk.
    quit();
    said += run(connect + "print txtPassword\nclick cmdOK\nclick CMD_TrelInt_MsgShow");
    EXPECT_TRUE(isConnected());
    EXPECT_THAT(said, Not(HasSubstr("Geheimnis")));
    // Searches every file below home, whatever its name, for the password as it was typed.
    for (const auto& file : fs::recursive_directory_iterator("home"))
        EXPECT_FALSE(file.is_regular_file() && contains(workbench::readFile(file.path()), "Geheimnis"))
            << file;

    // Logging in with the box unticked removes the stored password, so the next dialog starts with
    // an empty one.
    run(disconnect + connect + "set CHK_PwdSave 0\nclick cmdOK\n" + disconnect);
    EXPECT_EQ(stored("TrelOptions"), "");
    EXPECT_THAT(run(connect + "click cmdOK\n" + cancel), HasSubstr("dürfen nicht leer sein"));
}

TEST_F(CadastrePage, APasswordThatCannotBeProtectedIsNotRememberedAndTheKeyIsKept)
{
    fs::create_directories("home");
    writeText("home/secret.key", "kurz");
    EXPECT_THAT(run(connect + "set CHK_PwdSave 1\n" + logIn("Geheimnis")),
                testing::ContainsRegex(
                    "\\[Vexa16 - Warnung\\] Das Kennwort wird nicht gespeichert: .*home/secret.key: "
                    "Die Schlüsseldatei ist beschädigt"));
    EXPECT_TRUE(isConnected());
    // The damaged key stays as it is: a new key could not open what was protected with the old
    // one.
    EXPECT_EQ(readText("home/secret.key"), "kurz");
    EXPECT_EQ(stored("TrelOptions"), "");
}

TEST_F(CadastrePage, AStoredHashThatAsksForMoreWorkThanTheProgramPutsInIsRefused)
{
    run(connect + logIn() + disconnect);
    const std::string written = "m=65536,t=2,p=1";
    // Each text raises one cost above the written ones, by a step, to the largest 32-bit number,
    // or beyond what 64 bits hold.
    for (const char* costs :
         {"m=131072,t=2,p=1", "m=65536,t=3,p=1", "m=65536,t=2,p=2", "m=4294967295,t=2,p=1",
          "m=65536,t=4294967295,p=1", "m=99999999999999999999,t=2,p=1"}) {
        workbench::SqliteFile(databaseFile, workbench::SqliteFile::Access::Create)
            .run("UPDATE users SET password_hash = replace(password_hash, ?, ?)", {written, costs});
        EXPECT_THAT(run(connect + logIn()),
                    HasSubstr("Der gespeicherte Hash des Kennworts verlangt mehr Aufwand"))
            << costs;
        EXPECT_FALSE(isConnected());
        // Puts the written costs back, because the next round searches for them again.
        workbench::SqliteFile(databaseFile, workbench::SqliteFile::Access::Create)
            .run("UPDATE users SET password_hash = replace(password_hash, ?, ?)", {costs, written});
    }
    // With its own costs the same hash still lets the user in, so the refusals came from the costs
    // alone.
    run(connect + logIn());
    EXPECT_TRUE(isConnected());
}

TEST_F(CadastrePage, TheLogLevelDecidesWhatTheMessageWindowKeeps)
{
    const auto messagesAt = [&](const std::string& level) {
        run(connect + "set TXT_ConfigTrel_LogLevel " + level + '\n' + logIn());
        return run("click CMD_TrelInt_MsgShow\n" + disconnect);
    };
    EXPECT_THAT(messagesAt(""), HasSubstr("Keine Meldungen"));
    // An empty level counts as 0, at which the login leaves no message.
    EXPECT_EQ(stored("F_TrelLogin\\TXT_ConfigTrel_LogLevel"), "0");
    // A number of twenty digits must act as a high level and not fail for being too large.
    EXPECT_THAT(messagesAt("99999999999999999999"), HasSubstr("Verbunden mit Meta_TrelCAD als Jörg"));
}

TEST_F(CadastrePage, WithoutTheServerItsControlsAreSwitchedOff)
{
    setup.missingComponents = {"VexaTrelInt16.Application"};
    EXPECT_THAT(failureOf(connect), HasSubstr("is disabled"));
    EXPECT_THAT(failureOf("set TXT_TrelCfg_SymbolScale(0) 2"), HasSubstr("is disabled"));
}

TEST_F(CadastrePage, FieldsAreCheckedWhenTheyAreLeft)
{
    // Month 13 and day 40 pass: the check does not consult the calendar. Month 00 and the year
    // 1800 are refused all the same.
    for (const char* date : {"2004-01-01", "2004-13-40"})
        EXPECT_TRUE(isQueryDate(date)) << date;
    for (const char* date : {"1800-05-05", "2004-1-01", "abcd-01-01", "2004-00-01", "2004-01-ää", ""})
        EXPECT_FALSE(isQueryDate(date)) << date;
    EXPECT_THAT(run("set TXT_TrelInt_DBgetVZ_Date 1.1.2004"),
                HasSubstr("[Vexa16] Angegebenes Datum entspricht"));

    EXPECT_THAT(run("set TXT_TrelCfg_SymbolScale(4) 0,5"), HasSubstr("SymbScale kann nicht '0.0' sein"));
    for (const auto& [typed, kept] : {std::pair{"0", "0\n"}, {"5-", "5\n"}, {"-5", "-5\n"}})
        EXPECT_EQ(run(std::string("set TXT_TrelCfg_SymbolScale(3) ") + typed +
                      "\nprint TXT_TrelCfg_SymbolScale(3)"),
                  kept);

    // Of the typed keys the comma, the letter, the second point and the later minus are dropped.
    // Field 3 may be negative and keeps the leading minus, field 0 drops that too.
    for (const auto& [index, kept] : {std::pair{0, "12.53"}, {3, "-12.53"}}) {
        auto& box = form().control<QLineEdit>(indexed("TXT_TrelCfg_SymbolScale", index));
        box.clear();
        // Single keystrokes, as the filter has to judge each key by what already stands in the
        // field.
        QTest::keyClicks(&box, "-1,2.a5.-3");
        EXPECT_EQ(box.text().toStdString(), kept);
    }
}

TEST_F(CadastrePage, CancellingEmptiesTheDatabasePathButKeepsTheFolder)
{
    writeText("k.mdb", "");
    const std::string choose = "click CMD_ConfigTrel_ConfigDBFullNameSelect\n";
    const std::string show = "print TXT_ConfigTrel_ConfigDBFullName\n";
    EXPECT_THAT(run(choose + "> k.mdb\n" + show), testing::EndsWith("\\k.mdb\n"));
    // No answer follows the click this time, which cancels the dialog and empties the field.
    EXPECT_THAT(run(choose + show), Not(HasSubstr("k.mdb")));
    EXPECT_EQ(
        run("set TXT_ConfigTrel_UserDefVZPath home\nclick CMD_ConfigTrel_UserDefVZPath\nclick CMD_Cancel\n"
            "print TXT_ConfigTrel_UserDefVZPath"),
        "home\n");
}

} // namespace
} // namespace vexa::test
