/*
 * Connects the terrain package to an open drawing's command line and LISP. The project command and
 * dt_mnl are there at once, while the contour functions and the label command appear when dt_mnl
 * is first called. The handlers ask for input through the editor's prompts, work on its drawing
 * and report a count.
 */
#include "workbench/terrain/install.h"

#include "platform/text.h"
#include "workbench/commands/editor.h"
#include "workbench/terrain/package.h"
#include "workbench/terrain/surface.h"
#include "workbench/terrain/terrain_entities.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

void chooseProject(Editor& editor, TerrainPackage& package)
{
    if (const auto name = editor.prompts().text("Projektname: ", true); name && !name->empty())
        package.assignProject(trim(*name));
}

void createContours(Editor& editor, TerrainPackage& package)
{
    const Surface& surface = package.currentSurface();
    const auto replace = editor.prompts().keyword(
        {.text = "Alte Schichtlinien löschen [Ja/Nein] <Ja>: ", .keywords = "Ja Nein"});
    // Without an answer to the first question the interval is not asked for.
    const auto input = replace ? editor.prompts().number({"Intervall <1>: "}) : Input<double>();
    if (input.escaped())
        return;

    // An empty answer gives the 1 that the prompt offers.
    const double interval = input.value.value_or(1);
    // Computed before the old lines are erased, so an exception here leaves the drawing as it was.
    const auto contours = surface.contours(interval);
    if (replace != "Nein")
        eraseContours(editor.drawing());
    drawContours(editor.drawing(), contours, interval);
    editor.say(fmt::format("Schichtlinien erzeugt: {}", contours.size()));
}

void labelAcross(Editor& editor)
{
    // The second point is only asked for once there is a first, which is passed along with that
    // prompt.
    const auto start = editor.prompts().point({"Anfang der Beschriftungslinie: "}).value;
    if (const auto end =
            start ? editor.prompts().point({"Ende der Beschriftungslinie: ", start}).value : std::nullopt)
        editor.say(
            fmt::format("Schichtlinien beschriftet: {}", labelContours(editor.drawing(), *start, *end)));
}

void deleteContours(Editor& editor)
{
    if (editor.prompts().keyword({.text = "Schichtlinien [Löschen/Behalten] <Behalten>: ",
                                  .keywords = "Löschen Behalten"}) == "Löschen")
        editor.say(fmt::format("Schichtlinien gelöscht: {}", eraseContours(editor.drawing())));
}

void defineFunctions(Editor& editor, const Ref<TerrainPackage>& package)
{
    const auto define = [&](std::string_view name, std::function<void()> work) {
        editor.lisp().define(name, 0, [work = std::move(work)](lisp::Arguments) {
            work();
            return lisp::Value();
        });
    };
    // The package is captured by value, so the function shares its ownership. The editor is only
    // referenced and must outlive the functions.
    define("dt_contour_objs", [&editor, package] { createContours(editor, *package); });
    define("dt_contourlayer", [&editor] { deleteContours(editor); });
    editor.lisp().define("zz_sdsk", 1, [&editor](lisp::Arguments arguments) {
        const bool confirmed =
            editor.prompts().keyword({.text = "Modul <LDD>: ", .keywords = "LDD"}).has_value();
        // The argument is evaluated only after the prompt got an answer; otherwise the result is
        // an empty value.
        return confirmed ? editor.lisp().eval(arguments[0]) : lisp::Value();
    });
    editor.defineCommand("dtx_group_interior_labels", [&editor] { labelAcross(editor); });
}

} // namespace

Ref<AeccApplication> installTerrainPackage(Editor& editor, const std::string& projectsFolder)
{
    const auto package = std::make_shared<TerrainPackage>(editor.open(), projectsFolder);
    editor.defineCommand("AECCSELCREATEPROJ", [&editor, package] { chooseProject(editor, *package); });
    // It loads the contour functions, which are there from the first call on.
    editor.lisp().define("dt_mnl", 0, [&editor, package](lisp::Arguments) {
        // The symbol zz_sdsk marks that the functions are defined, so a second call changes
        // nothing. It has to stay among those that defineFunctions sets.
        if (lisp::isNil(editor.lisp().symbol("zz_sdsk").value))
            defineFunctions(editor, package);
        return lisp::Value();
    });
    return package;
}

} // namespace vexa::workbench
