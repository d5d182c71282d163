// The shared state of the GIS themes.
#pragma once

#include "themes/theme.h"

namespace vexa {

class Database;
class FollowLineServer;
struct Symbols;

struct Themes {
    Context& cx;
    Symbols& symbols;

    Ref<Database> RixThemeDB;
    ThemeTree RixAllThemes;
    /// The branch that the user has ticked. Its themes can be dropped onto the drawing.
    ThemeTree RixActiveThemes;

    Ref<FollowLineServer> SymbFollowLineServer;
    /// Once the server could not be made, it is not asked for again.
    bool SymbFollowLineFailed = false;
};

} // namespace vexa
