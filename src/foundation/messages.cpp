/*
 * Builds a box's caption from the application title and an ending chosen by its kind, and formats
 * lines for the form's debug list.
 */
#include "foundation/messages.h"

#include "foundation/product.h"

#include <fmt/core.h>

namespace vexa {
namespace {

std::string_view captionEnding(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return " - Fehler";
    case BoxKind::Notice:
        return " - Hinweis";
    case BoxKind::Warning:
        return " - Warnung";
    case BoxKind::Question:
        return " - Frage";
    case BoxKind::TerrainError:
        return " - LDT-Fehler";
    case BoxKind::Plain:
        break;
    }
    return "";
}

} // namespace

BoxAnswer showBox(Context& cx, BoxKind kind, std::string_view text, BoxButtons buttons)
{
    return cx.system.desktop.MsgBox(text, fmt::format("{}{}", appTitle, captionEnding(kind)), buttons);
}

void Debug_Print(Context& cx, std::string_view text, std::optional<int> number, std::string_view description)
{
    std::string line(text);
    // The description appears only together with a number: number 5 and "x" append "(5,x)", number
    // 5 alone "(5)", and a description alone is dropped.
    if (number)
        line += fmt::format("({}{}{})", *number, description.empty() ? "" : ",", description);
    cx.form().addDebugLine(line);
}

} // namespace vexa
