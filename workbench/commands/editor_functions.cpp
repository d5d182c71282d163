/*
 * Gives the editor's LISP the functions that run commands and handle selection sets. `command`
 * turns its arguments into a feed of its own, and `ssget` builds the sets that `sslength` and
 * `sssetfirst` read through `pickedIn`. An empty set is nil in both directions.
 */
#include "workbench/commands/editor.h"

#include "platform/text.h"

namespace vexa::workbench {
namespace {

/// What a command or a search of the drawing costs, in rounds of a plain loop.
constexpr long costlyCall = 1000;

SelectionFilter filterFrom(const lisp::Value& pairs)
{
    SelectionFilter filter;
    for (const lisp::Value& pair : lisp::toItems(pairs)) {
        const auto items = lisp::toItems(pair);
        // Only code 0 (type) and code 8 (layer) are taken, as in ((0 "LINE") (8 "WALLS")); a
        // repeated code overwrites the earlier one. The next statement relies on `wrongType` not
        // returning.
        if (items.size() != 2 || (lisp::toNumber(items[0]) != 0 && lisp::toNumber(items[0]) != 8))
            lisp::wrongType(pair);
        (lisp::toNumber(items[0]) == 0 ? filter.type : filter.layer) = lisp::toText(items[1]);
    }
    return filter;
}

lisp::Value selectionFor(const Drawing& drawing, lisp::Arguments arguments)
{
    const std::string mode = toUpper(lisp::toText(arguments[0]));
    const bool last = mode == "L" || mode == "_L";
    if (!last && mode != "X" && mode != "_X")
        lisp::wrongType(arguments[0]);

    const auto wanted = testFor(arguments.size() > 1 ? filterFrom(arguments[1]) : SelectionFilter());
    std::vector<Handle> handles;
    // For "L" the walk starts at the final entity. If that one fails the filter the result is nil,
    // not an earlier match.
    for (const Entity* entity :
         drawing.entities(drawing.modelSpace(), last ? drawing.count(drawing.modelSpace()) - 1 : 0))
        if (wanted(*entity))
            handles.push_back(entity->handle);
    return handles.empty() ? lisp::Value() : std::make_shared<const std::vector<Handle>>(std::move(handles));
}

} // namespace

std::vector<Handle> pickedIn(const lisp::Value& set)
{
    const auto* handles = std::get_if<lisp::PickSet>(&set);
    if (!handles && !lisp::isNil(set))
        lisp::wrongType(set);
    return handles ? **handles : std::vector<Handle>();
}

void defineEditorFunctions(Editor& editor)
{
    using lisp::Arguments;
    editor.lisp().define("command", 0, [&editor](Arguments a) {
        editor.lisp().countRounds(costlyCall);
        // This feed hides the outer one, so inputs missing here are asked of the user, not taken
        // from text sent earlier.
        editor.run({.values = {a.begin(), a.end()}});
        return lisp::Value();
    });
    editor.lisp().define("ssget", 1, [&editor](Arguments a) {
        editor.lisp().countRounds(costlyCall);
        return selectionFor(editor.drawing(), a);
    });
    editor.lisp().define("sslength", 1, [](Arguments a) { return static_cast<int>(pickedIn(a[0]).size()); });
    editor.lisp().define("sssetfirst", 1, [&editor](Arguments a) {
        // Takes the last argument, so both one and two arguments work; nil there clears the
        // selection.
        editor.setPickfirst(pickedIn(a.back()));
        return lisp::makeList({a.begin(), a.end()});
    });
}

} // namespace vexa::workbench
