/*
 * Registers the drawing commands by name and carries out their dialogues. defineCommands ties a
 * name to a function that asks through the editor's prompts and then changes the drawing, directly
 * or through the automation objects. A prompt left without an answer ends the command, and what
 * was drawn up to then stays. askForPath serves the line and polyline commands; forEach applies an
 * action to a selection and gathers the refusals, while a HostError raised elsewhere leaves the
 * command.
 */
#include "workbench/commands/editor.h"

#include "workbench/automation/proxy.h"
#include "workbench/drawing/copying.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/dxf/dxf.h"
#include "workbench/system/paths.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

/// Asks for points until Enter, and shows each stretch at once. "S" closes.
void askForPath(Editor& editor, const std::function<void(const std::vector<Point3>&, bool closed)>& show)
{
    std::vector<Point3> points;
    for (auto input = editor.prompts().point({"Erster Punkt: "}); input.value;) {
        points.push_back(*input.value);
        // show gets the whole path so far: two points at first, then one more with each call. The
        // closing call repeats the last list. drawPolyline relies on this.
        if (points.size() > 1)
            show(points, false);
        input = editor.prompts().point({"Nächster Punkt oder [Schließen]: ", points.back(), "Schließen"});
        // Closing needs more than two points, as with two the last stretch would run back over the
        // first.
        if (!input.keyword.empty() && points.size() > 2)
            show(points, true);
        else if (!input.keyword.empty())
            editor.say("Zum Schließen braucht es drei Punkte.");
    }
}

void drawLines(Editor& editor)
{
    askForPath(editor, [&](const std::vector<Point3>& points, bool closed) {
        // With points A, B and C this draws A to B, then B to C, and closing draws C to A.
        // askForPath calls with at least two points, so size() - 2 is in range.
        const Line line =
            closed ? Line{points.back(), points.front()} : Line{points[points.size() - 2], points.back()};
        editor.drawing().add(newEntity(editor.drawing(), line));
    });
}

void drawPolyline(Editor& editor, Polyline::Kind kind)
{
    Drawing& drawing = editor.drawing();
    // 0 means not drawn yet. The first call creates the polyline from both points, and later ones
    // add just the last point to it.
    Handle polyline = 0;
    askForPath(editor, [&](const std::vector<Point3>& points, bool closed) {
        if (polyline == 0) {
            polyline = drawing.add(newEntity(drawing, polylineThrough(points, kind)));
            return;
        }
        drawing.edit(polyline, [&](Entity& entity) {
            auto& shape = std::get<Polyline>(entity.shape);
            // Closing brings no new point, so it sets the flag and adds no vertex.
            if (closed)
                shape.flags |= Polyline::closedFlag;
            else
                shape.vertices.push_back({shape.isPlanar() ? flat(points.back()) : points.back()});
        });
    });
}

/// One line for each reason, or kind of entity, with how many were passed over for it.
void sayPassedOver(Editor& editor, const std::map<std::string, int>& counts, std::string_view why = "")
{
    for (const auto& [what, count] : counts)
        editor.say(fmt::format("{} übergangen: {}{}", count, what, why));
}

/// What an import cannot bring over without the objects it points to.
constexpr std::string_view pointsElsewhere = " mit Verweisen auf andere Objekte";

/// Does it to each, and says why some refuse.
void forEach(Editor& editor, const std::vector<Handle>& entities,
             const std::function<void(AcadEntity&)>& action)
{
    // The message is the key, so two entities refused for the same reason give one line with the
    // count 2.
    std::map<std::string, int> refusals;
    for (const Handle handle : entities) {
        // Caught for each entity, so that one refusal does not stop the rest. Where entityRef
        // yields nothing, the entity is passed over without a word.
        try {
            if (const auto entity = entityRef(editor.open(), handle))
                action(*entity);
        } catch (const HostError& error) {
            ++refusals[error.what()];
        }
    }
    sayPassedOver(editor, refusals);
}

void move(Editor& editor)
{
    const auto entities = editor.prompts().selection();
    if (!entities || entities->empty())
        return;
    const auto from = editor.prompts().point({"Basispunkt: "}).value;
    // Without a base point the second one is not asked for, and nothing moves.
    if (const auto to = from ? editor.prompts().point({"Zweiter Punkt: ", from}).value : std::nullopt)
        forEach(editor, *entities, [&](AcadEntity& entity) { entity.Move(*from, *to); });
}

void erase(Editor& editor)
{
    // An empty selection needs no test here, as forEach then does nothing.
    if (const auto entities = editor.prompts().selection())
        forEach(editor, *entities, [](AcadEntity& entity) { entity.Delete(); });
}

void chooseLayer(Editor& editor)
{
    // No name, or an empty one, leaves the active layer as it is.
    if (const auto name = editor.prompts().text("Layername: ", true); name && !name->empty())
        editor.document()->SetActiveLayer(*editor.document()->Layers().Add(*name));
}

void askForAttributes(Editor& editor, const AcadBlockReference& block)
{
    // With ATTREQ at 0 the attributes keep the texts they were inserted with.
    if (editor.document()->GetVariable("ATTREQ") == Variant(0))
        return;
    for (const auto& attribute : block.GetAttributes()) {
        const auto value = editor.prompts().text(
            fmt::format("{} <{}>: ", attribute->TagString(), attribute->TextString()), true);
        // Ending the prompt leaves the remaining attributes at their texts, and answers given so
        // far stay. An empty answer keeps just this one's text.
        if (!value)
            return;
        if (!value->empty())
            attribute->SetTextString(*value);
    }
}

void insert(Editor& editor)
{
    Prompts& prompts = editor.prompts();
    const auto name = prompts.text("Blockname oder Datei: ", true);
    double scale = 1;
    double rotation = 0;
    // The name is asked once, the options as often as wanted. A later value replaces the earlier
    // one: scales 2 and then 3 give 3, not 6. A point inserts the block and ends the command.
    while (name && !name->empty()) {
        const auto input = prompts.point(
            {.text = "Einfügepunkt oder [Skalierung/Richtung]: ", .keywords = "Skalierung Richtung"});
        if (input.value) {
            // A file becomes a block only for an insertion that can be made.
            requireScale({scale, scale, scale});
            const auto block = blockToInsert(editor.drawing(), *name);
            sayPassedOver(editor, block.passedOver, pointsElsewhere);
            return askForAttributes(editor, *editor.document()->ModelSpace().InsertBlock(
                                                *input.value, block.name, {scale, scale, scale}, rotation));
        }
        // Neither a point nor an option: the command ends without an insertion.
        if (input.keyword.empty())
            return;
        const bool scaling = input.keyword == "Skalierung";
        const auto value =
            scaling ? prompts.number({"Skalierfaktor: "}).value : prompts.angle({"Drehwinkel: "}).value;
        if (!value)
            return;
        // The angle is taken against the current UCS, so the direction of its X axis is added: 15
        // degrees in a UCS turned by 30 make 45.
        if (scaling)
            scale = *value;
        else
            rotation = *value + angleOf(currentUcs(editor.drawing()).x);
    }
}

void importDxf(Editor& editor)
{
    const auto path = editor.prompts().text("Datei: ", true);
    if (!path)
        return;
    sayPassedOver(editor, importEntities(editor.drawing(), *readDxf(nativePath(*path))), pointsElsewhere);
}

void offsetCurves(Editor& editor)
{
    Prompts& prompts = editor.prompts();
    const auto distance = prompts.distance({"Abstand: "}).value;
    if (!distance)
        return;
    // The sign is needed for the side, which is worked out below, so the distance itself must be
    // positive.
    if (*distance <= 0)
        throw HostError("Der Abstand muss größer als 0 sein");
    // One distance serves for object after object until none is picked. An object that cannot be
    // offset ends the command, but the offsets made before it stay.
    while (const Entity* entity = prompts.object("Zu versetzendes Objekt: ")) {
        const auto curve = as<AcadCurve>(entityRef(editor.open(), entity->handle));
        const auto path = editor.drawing().curve(*entity);
        if (!curve || !path)
            throw HostError("Das Objekt kann nicht versetzt werden");
        const auto side = prompts.point({"Seite: "}).value;
        if (!side)
            return;

        // The chord about the nearest point also tells the side at a corner.
        constexpr double reach = 1e-3;
        const CurvePosition nearest = path->nearest(*side, true);
        // Near an end of the curve one of the two points may not exist. The end or start itself
        // then takes its place, so that there still is a chord.
        const Point3 along = path->pointAt(nearest.distance + reach).value_or(path->end()) -
                             path->pointAt(nearest.distance - reach).value_or(path->start());
        // Positive means that the chosen point lies to the left of the curve's direction, seen
        // from above.
        const bool left = cross(along, *side - nearest.point).z > 0;
        const bool clockwise = (entity->as<Arc>() || entity->as<Circle>()) && entity->normal.z < 0;
        // A positive distance goes to the left of a line but to the right of other curves, which
        // is the outside of a counterclockwise circle. With a downward normal, arcs and circles
        // run clockwise and have their outside on the left. Take a counterclockwise circle of
        // radius 5 about the origin and a side point at 8,0: left is false, so a distance of 2
        // goes in as +2 and the new radius is 7.
        curve->Offset(left == (entity->as<Line>() || clockwise) ? *distance : -*distance);
    }
}

void changeDrawOrder(Editor& editor)
{
    const auto handles = editor.prompts().selection();
    const auto place = handles ? editor.prompts().keyword({.text = "[Vorne/Hinten] <Hinten>: ",
                                                           .keywords = "Vorne Hinten Front Back"})
                               : std::nullopt;
    if (!place)
        return;

    Drawing& drawing = editor.drawing();
    // Another answer, an empty one included, means the back.
    const bool toFront = place == "Vorne" || place == "Front";
    auto ordered = *handles;
    // Sorted before the first move, since moving changes the order. The entity moved last ends up
    // outermost, so the front is filled in rising order and the back in falling order. With orders
    // 3 and 7, the front takes 3 then 7 and the back 7 then 3; either way 7 stays above 3.
    std::ranges::sort(ordered, {},
                      [&](Handle handle) { return drawing.find(handle)->order * (toFront ? 1 : -1); });
    for (const Handle handle : ordered) {
        if (toFront)
            drawing.bringToFront(handle);
        else
            drawing.sendToBack(handle);
    }
}

void saveAs(Editor& editor)
{
    const auto path = editor.terminal().user->chooseFile({.mode = FileRequest::Mode::Save,
                                                          .title = "Zeichnung speichern unter",
                                                          .filter = "DXF (*.dxf)|*.dxf",
                                                          .fileName = editor.open()->path});
    // Without a chosen file nothing is saved.
    if (path)
        editor.saveAs(*path);
}

void drawOrdinate(Editor& editor)
{
    Prompts& prompts = editor.prompts();
    const auto feature = prompts.point({"Zu bemaßender Punkt: "}).value;
    if (!feature)
        return;
    auto end = prompts.point({"Ende der Führung oder [Xdaten/Ydaten]: ", feature, "Xdaten Ydaten"});
    // Read before end is replaced below, because the second answer no longer carries the keyword.
    const bool measuresX = end.keyword == "Xdaten";
    if (!end.keyword.empty())
        end = prompts.point({"Ende der Führung: ", feature});
    if (!end.value)
        return;

    Drawing& drawing = editor.drawing();
    const Tagged shape =
        ordinateDimension(currentUcs(drawing), *feature, *end.value, measuresX, currentDimStyle(drawing));
    // The dimension has to be in the drawing first, as redrawDimension is given the handle that
    // add returns.
    redrawDimension(drawing, drawing.add(newEntity(drawing, shape)));
}

} // namespace

void defineCommands(Editor& editor)
{
    // Lambdas without captures turn into plain function pointers, so they can stand in one table
    // with the named functions.
    const std::pair<const char*, void (*)(Editor&)> commands[] = {
        {"LINE", drawLines},
        {"PLINE", [](Editor& e) { drawPolyline(e, Polyline::Kind::Lightweight); }},
        {"3DPOLY", [](Editor& e) { drawPolyline(e, Polyline::Kind::Spatial); }},
        {"MOVE", move},
        {"ERASE", erase},
        {"LAYER", chooseLayer},
        {"-INSERT", insert},
        {"DXFIN", importDxf},
        {"OFFSET", offsetCurves},
        {"DRAWORDER", changeDrawOrder},
        {"SAVEAS", saveAs},
        {"DIMORDINATE", drawOrdinate}};
    // The function pointer is copied because the table ends with this function. The editor is
    // captured by reference and has to live as long as its commands can be run.
    for (const auto& [name, command] : commands)
        editor.defineCommand(name, [&editor, command = command] { command(editor); });
}

} // namespace vexa::workbench
