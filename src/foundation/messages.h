// Message boxes and the debug list.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// What follows the application's title in a box's caption.
enum class BoxKind {
    Plain,
    Error,        ///< " - Fehler"
    Notice,       ///< " - Hinweis"
    Warning,      ///< " - Warnung"
    Question,     ///< " - Frage"
    TerrainError, ///< " - LDT-Fehler"
};

BoxAnswer showBox(Context& cx, BoxKind kind, std::string_view text, BoxButtons buttons = BoxButtons::Ok);

/// Puts a line at the top of the debug list, with an error's number and description where there is one.
void Debug_Print(Context& cx, std::string_view text, std::optional<int> number = {},
                 std::string_view description = {});

} // namespace vexa
