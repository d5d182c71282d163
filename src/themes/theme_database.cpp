/*
 * Lets the user pick a theme database, checks it and loads its hierarchy into the shared Themes
 * state. That state holds two trees, the full one and the branch of the remembered top theme, and
 * loading a database or choosing another top theme replaces the branch. Queries run through
 * queryThemes, so the database has to be stored in Themes before anything is loaded. The key of
 * the top theme is kept in the settings and outlives both the trees and the open database.
 */
#include "themes/theme_database.h"

#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/numbers.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

// Written by chooseTopTheme and read by topThemeKey; if the two used different names, a choice
// would be lost at the next load.
constexpr std::string_view topThemeSetting = "TREE_Themes_LastFullPath";

/// The theme tables that it lacks.
std::vector<std::string> Rix_CheckThemeDB(const Database& database)
{
    const auto tables = database.TableDefs();
    const auto required = {"T_DefDrawProperties",  "T_DefFunctions",       "T_DefGTypes",
                           "T_DefRepresentations", "T_DefThemesHierarchy", "T_DefValueTypes",
                           "T_ThemeDrawFunctions", "T_ThemeDrawProperties"};
    std::vector<std::string> missing;
    // Case is ignored, so a file with a table t_defgtypes passes. The result keeps the order of
    // this list, and the message shows it so.
    for (const std::string_view name : required)
        if (std::ranges::none_of(tables,
                                 [&](const std::string& table) { return equalsIgnoreCase(table, name); }))
            missing.emplace_back(name);
    return missing;
}

// The list must not be empty: any size but one takes the plural wording.
std::string refusal(const std::string& path, const std::vector<std::string>& missing)
{
    return missing.size() == 1
               ? fmt::format("Die Datei {} ist keine Themendatenbank: ihr fehlt die Tabelle {}", path,
                             missing[0])
               : fmt::format("Die Datei {} ist keine Themendatenbank: ihr fehlen die Tabellen {}", path,
                             join(missing, ", "));
}

/// Only the layers may be Null.
std::optional<cRixTheme> themeOf(const DatabaseRow& row)
{
    // Both lambdas below clear this flag, and nothing sets it again, so one unusable field rejects
    // the whole row.
    bool complete = true;
    const auto number = [&](std::string_view field) {
        const auto value = integerOf(row[field]);
        complete = complete && value;
        return value.value_or(0);
    };
    const auto text = [&](std::string_view field) {
        complete = complete && row[field] != Variant();
        return textOf(row[field]);
    };
    // All initialisers have run before the return reads the flag. The two layers bypass the text
    // lambda, which is why a Null there does not reject the row.
    const cRixTheme theme{.ID = number("ThemeHierarchy_ID"),
                          .name = text("Theme_Name"),
                          .Descr = text("Theme_Descr"),
                          .ParentID = number("ThemeHierarchy_ParentID"),
                          .Active = number("ThemeHierarchy_Active") != 0,
                          .IsPolygon = number("Theme_IsPolygon") != 0,
                          .IsArc = number("Theme_IsArc") != 0,
                          .IsNode = number("Theme_IsNode") != 0,
                          .BaseLayer = textOf(row["Theme_BaseLayer"]),
                          .BaseLayerIslands = textOf(row["Theme_BaseLayerIslands"])};
    return complete ? std::optional(theme) : std::nullopt;
}

void Rix_LoadThemes(Themes& themes)
{
    themes.RixAllThemes = {};
    // Sorting by parent brings theme 1 under parent 0 before theme 2 under parent 1, and siblings
    // by their ID.
    for (const DatabaseRow& row :
         queryThemes(themes, "SELECT * FROM T_DefThemesHierarchy "
                             "ORDER BY ThemeHierarchy_ParentID,ThemeHierarchy_ID,Theme_Descr"))
        if (const auto theme = themeOf(row))
            themes.RixAllThemes.InitTheme(*theme);
    if (!themes.RixAllThemes.themes().empty())
        themes.RixActiveThemes = themes.RixAllThemes.branch(topThemeKey(themes));
}

} // namespace

Ref<Database> Rix_SelectThemeDB(Context& cx, const std::string& lastPath)
{
    const auto path = KVT_FileDialog(cx, {.extension = ".mdb",
                                          .title = "ThemenKonfigurationsdatenbank auswählen",
                                          .folder = lastPath,
                                          .mustExist = true});
    if (!path)
        return {};
    const auto engine = cx.GetInterfaceObject<DBEngine>(DBEngine::ProgID);
    try {
        // Thrown inside the try, so that a missing engine is shown in the same box as a file that
        // fails to open.
        if (!engine)
            throw HostError("Es ist kein Datenbankprogramm vorhanden");
        auto database = engine->OpenDatabase(*path);
        if (const auto missing = Rix_CheckThemeDB(*database); !missing.empty()) {
            showBox(cx, BoxKind::Error, refusal(*path, missing));
            return {};
        }
        return database;
    } catch (const HostError& error) {
        showBox(cx, BoxKind::Error,
                fmt::format("Die Datei {} kann nicht geöffnet werden:\r\n{}", *path, error.what()));
        return {};
    }
}

bool Rix_OpenThemeDB(Themes& themes, const Ref<Database>& database)
{
    // The name decides, not the object: choosing the same file again yields another reference,
    // which is dropped here without reloading the trees.
    if (themes.RixThemeDB && themes.RixThemeDB->Name() == database->Name())
        return false;
    themes.RixThemeDB = database;
    // Has to follow the assignment, since the query reads from RixThemeDB.
    Rix_LoadThemes(themes);
    return true;
}

void Rix_CloseThemeDB(Themes& themes)
{
    themes.RixThemeDB.reset();
    themes.RixActiveThemes = themes.RixAllThemes = {};
}

Recordset queryThemes(const Themes& themes, std::string_view sql)
{
    Recordset rows;
    // The assignment happens only on success; otherwise rows stays as it was constructed.
    if (themes.RixThemeDB)
        attempt([&] { rows = themes.RixThemeDB->OpenRecordset(sql); });
    return rows;
}

std::vector<std::string> representations(const Themes& themes)
{
    std::vector<std::string> entries;
    for (const DatabaseRow& row : queryThemes(themes, "SELECT * FROM T_DefRepresentations"))
        entries.push_back(textOf(row["Repr_ID"]) + ": " + textOf(row["Repr_Descr"]));
    return entries;
}

std::string topThemeKey(Themes& themes)
{
    const auto& all = themes.RixAllThemes.themes();
    // Without themes the setting is not read at all; otherwise the first theme's key serves as the
    // default.
    return all.empty() ? "" : KVT_REG_GetSetting(themes.cx, topThemeSetting, all.front().Key);
}

void chooseTopTheme(Themes& themes, const std::string& key)
{
    KVT_REG_SaveSetting(themes.cx, topThemeSetting, key);
    themes.RixActiveThemes = themes.RixAllThemes.branch(key);
}

} // namespace vexa
