/*
 * Turns a configuration file into the definition of a LISP function and has the host run it on the
 * whole drawing. The definition is kept in the shared `Points`; `TextLesbar_Run` evaluates it
 * before it sends the call, so a successful read has to come first, as `makeTextsReadable`
 * ensures.
 */
#include "points/readability.h"

#include "foundation/command_line.h"
#include "foundation/files.h"
#include "foundation/lisp_bridge.h"
#include "foundation/messages.h"

#include <fmt/core.h>

namespace vexa {
namespace {

std::string listOf(const std::vector<std::string>& lines, std::string_view wantedValue)
{
    std::string items;
    for (const std::string& raw : lines) {
        const std::string line = trim(raw);
        const auto separator = line.find(';');
        const std::string key = trim(line.substr(0, separator));
        // A key that starts with an apostrophe is skipped. The value must match exactly: "ABC;1"
        // counts for "1", but "ABC; 1" does not, as the blank after the semicolon stays.
        if (separator != line.npos && !key.empty() && !key.starts_with('\'') &&
            line.substr(separator + 1) == wantedValue)
            items += fmt::format("(cons {} 0)", lispString(key));
    }
    return fmt::format("(list {})", items.empty() ? R"((cons "_" "_"))" : items);
}

} // namespace

bool TextLesbar_ReadConfig(Points& points, const std::string& path)
{
    // A definition already held ends the call at once, even for another path. After a failed read
    // none is held, so the next call tries again.
    return points.textLesbarDefinition || attempt([&] {
               const auto lines = points.cx.system.files.ReadLines(path);
               points.textLesbarDefinition =
                   fmt::format(R"((defun TLES ()(adr_texte_lesbar (ssget "X") 0 {} {})))", listOf(lines, "2"),
                               listOf(lines, "1"));
           });
}

void TextLesbar_Run(Points& points)
{
    Acad_EvalLisp(points.cx, points.textLesbarDefinition.value_or(""));
    points.cx.doc().SendCommand("(TLES)\r");
}

void makeTextsReadable(Points& points)
{
    Context& cx = points.cx;
    const std::string file = cx.form().text("TXT_Config_TextLesbarFunction");
    if (trim(file).empty()) {
        showBox(cx, BoxKind::Notice, "Bitte Konfigurationsdatei für 'TextLesbar' angeben");
    } else if (TextLesbar_ReadConfig(points, addinFile(cx, file))) {
        const ForwardingOff forwardingOff(cx);
        TextLesbar_Run(points);
    } else {
        closingMessage(cx, "Fehler beim Einlesen der Konfigurationsdatei fuer 'TextLesbar'");
    }
}

} // namespace vexa
