// The theme database: choosing it, its hierarchy and representations, and the branch the user works with.
#pragma once

#include "platform/database.h"
#include "themes/themes.h"

namespace vexa {

/// Asks for a file; nothing where the user cancels. A file that cannot be opened, or lacks one of the eight
/// theme tables, is refused with a message that says why.
Ref<Database> Rix_SelectThemeDB(Context& cx, const std::string& lastPath);
/// Makes it the open one and loads both trees. False, and nothing changes, where it is open already.
bool Rix_OpenThemeDB(Themes& themes, const Ref<Database>& database);
void Rix_CloseThemeDB(Themes& themes);

/// No rows where no database is open or the query fails.
Recordset queryThemes(const Themes& themes, std::string_view sql);
/// Each as "ID: DESCRIPTION".
std::vector<std::string> representations(const Themes& themes);

/// The key of the theme that was last ticked; at first, that of the first theme.
std::string topThemeKey(Themes& themes);
/// Remembers the theme, and makes its branch the active one.
void chooseTopTheme(Themes& themes, const std::string& key);

} // namespace vexa
