/*
 * Tests the services offered to code outside the command line: the Lisp server, stored drawing
 * variables, functions callable from Lisp, and the property palette. Each is bound to an editor
 * and works on that editor's drawing, so results are read back from the drawing itself or through
 * a second service. The variable test also opens a second editor to show what survives a save and
 * what happens to a server once its editor is gone.
 */
#include "platform/variable_server.h"
#include "platform/visual_lisp.h"
#include "tests/commands/editor_test.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/records.h"
#include "workbench/servers/palette.h"
#include "workbench/servers/siblings.h"

namespace vexa::test {
namespace {

using namespace workbench;

class Servers : public EditorTest {
protected:
    // Done before any test body runs, so the functions typed as Lisp expressions below are known
    // to this editor.
    Servers() { defineOutsideFunctions(editor); }

    Drawing& drawing = editor.drawing();
};

TEST_F(Servers, VisualLispSharesItsSymbolsWithTheCommandLineAndSaysNothing)
{
    const auto server = as<VLApplication>(makeVisualLisp(editor));
    // Reading takes the first expression only, which is why the unfinished "(fehlt" after the
    // product does no harm. Symbols ignore case: n was set to 2 on the command line and N gives 4.
    const auto eval = [&](const char* text) { return server->eval(*server->read(text)); };
    type("(setq n 2)");
    EXPECT_EQ(eval("(* N 2) (fehlt"), Variant(4));
    // A list of two numbers comes back as a point with height 0.
    EXPECT_EQ(eval("(list n 0.5)"), Variant(Point3{2, 0.5}));
    EXPECT_EQ(eval("(strcat \"a\" \"ß\")"), Variant("aß"));
    // An entity name has no counterpart among the values returned, so the result is empty and not
    // an error.
    EXPECT_EQ(eval("(handent \"A\")"), Variant());
    EXPECT_THROW(eval("(fehlt)"), HostError);
    EXPECT_EQ(said, "");
}

TEST_F(Servers, DrawingVariablesKeepTheirTypesThroughSaveAndOpenAndDieWithTheirDrawing)
{
    const ScratchFolder folder;
    // One value for each case that could lose its type or length: a long text with umlauts, a real
    // with many digits, a whole number above 32767, and an empty text. The last must come back
    // empty and not as the default.
    const std::pair<DrawingVariable, Variant> stored[] = {
        {{"VEXA", "Wert", ""}, "Straße Süd " + std::string(3000, 'x')},
        {{"VEXA", "Wert", "1"}, 33000000.123456789},
        {{"ANDERE", "Wert", ""}, 100'000},
        {{"VEXA", "Leer", ""}, ""}};
    // A new server for each variable shows that the values are kept by the drawing and not by the
    // server.
    for (const auto& [variable, value] : stored)
        as<VariableServer>(makeVariableServer(editor.open()))->KVTSaveVar(doc, variable, value);
    editor.saveAs("plan.dxf");

    // Optional, so that the editor can be destroyed while its servers are still held.
    std::optional<Editor> reopened(std::in_place, readDxf("plan.dxf"), "", terminal);
    const auto variables = as<VariableServer>(makeVariableServer(reopened->open()));
    const auto lisp = as<VLApplication>(makeVisualLisp(*reopened));
    for (const auto& [variable, value] : stored)
        EXPECT_EQ(variables->KVTGetVar(doc, variable, "Vorgabe"), value);
    EXPECT_EQ(variables->KVTGetVar(doc, {"VEXA", "Wert", "2"}, "Vorgabe"), Variant("Vorgabe"));

    reopened.reset();
    // The document passed here belongs to the first editor and is still open. The error comes from
    // the server's own editor being gone.
    EXPECT_THROW(variables->KVTGetVar(doc, stored[0].first, {}), HostError);
    EXPECT_THROW(lisp->read("1"), HostError);
}

TEST_F(Servers, TextsOnTheirHeadAreTurnedInPlaceAndAttributesOnlyWhereListed)
{
    const auto addText = [&](double rotation) {
        return entityRef(
            editor.open(),
            drawing.add(newEntity(drawing, Text{.position = {20, 30}, .rotation = rotation, .text = "Weg"})));
    };
    const auto rotationOf = [&](const auto& text) {
        // Reads the angle from the drawing in degrees, whereas SetRotation below takes radians.
        return std::get<Text>(drawing.find(handleOf(*text))->shape).rotation;
    };
    const auto upright = addText(90);
    const auto onItsHead = addText(180);
    const auto attribute = entity<AcadAttributeReference>("E");
    // Taken before the turn, to compare the place of the text and not only its angle.
    const auto [low, high] = onItsHead->GetBoundingBox();

    // Neither list names the block Punkt, so its attribute stays at 180. Plain texts need no
    // entry: 180 becomes 0, while 90 is readable and stays.
    type(R"((adr_texte_lesbar (ssget "X") 0 '(("_" . "_")) '(("Mast" . 0))))");
    EXPECT_EQ(rotationOf(upright), 90);
    EXPECT_EQ(rotationOf(onItsHead), 0);
    EXPECT_THAT(onItsHead->GetBoundingBox(), testing::FieldsAre(near(low, 0.35), near(high, 0.35)));
    EXPECT_EQ(rotationOf(attribute), 180);

    attribute->SetRotation(210 * degree);
    // The pattern matches Punkt whatever the case. The attribute gets a half turn, from 210 to 30.
    type(R"((adr_texte_lesbar (ssget "X") 0 nil '(("pun*" . 0))))");
    EXPECT_NEAR(rotationOf(attribute), 30, 1e-9);
    // At 30 the attribute is readable already, yet an entry in the third argument brings it to 0,
    // so the two lists do different things.
    type(R"((adr_texte_lesbar (ssget "X") 0 '(("PUNKT" . 0)) nil))");
    EXPECT_EQ(rotationOf(attribute), 0);
}

TEST_F(Servers, OutsideFunctionsClipAndReorderByHandle)
{
    type(R"((Vexa_ClipSig "D" "B")(Rix_DrawOrderBack_SingleEnt "C"))");
    // The corners of B are kept relative to the insertion point of D at 100,0: 0,10 becomes
    // -100,10 and 10,20 becomes -90,20.
    EXPECT_THAT(clipOf(drawing, *drawing.find(0xD)),
                ElementsAre(near({-100, 10}), near({-90, 10}), near({-90, 20})));
    EXPECT_EQ(handles(), "CABD");
    // The first fails because A is no block reference, the second because nothing has that handle,
    // the third because an attribute has no place of its own in the draw order.
    for (const char* wrong : {R"((Vexa_ClipSig "A" "B"))", R"((Vexa_ClipSig "D" "FFFF"))",
                              R"((Rix_DrawOrderBack_SingleEnt "E"))"})
        EXPECT_THROW(type(wrong), HostError) << wrong;
}

TEST_F(Servers, ABoundPaletteRowWritesItsItemBeforeItsHandlerHearsOfIt)
{
    const Entities selection = {entity("A")};
    const XData record = {
        {xcode::application, "Probe"}, {xcode::real, 1.0}, {xcode::real, 2.0}, {xcode::int16, 3}};
    selection[0]->SetXData(record);

    Palette palette;
    // Keeps the rows alive for as long as the palette is used.
    std::vector<Ref<OpmProperty>> rows;
    const auto add = [&](PaletteRow row) {
        row.className = "AcDbEntity";
        rows.emplace_back(as<OpmProperty>(palette.makeComponent()))->Activate(std::move(row));
    };
    Variant heard;
    add({.displayName = "Abstand",
         .binding = {{"Probe", xcode::real, 2}},
         .OnSet = [&](const auto& edited, const Variant&) {
             // Reads the record from the entity instead of using the value passed in. Only if the
             // item was written first does this see the new number.
             heard = edited->GetXData("Probe").at(2).value;
         }});
    add({.displayName = "Art", .binding = {{"Probe", xcode::int16}}});
    add({.displayName = "Fest", .readOnly = true, .binding = {{"Probe", xcode::real}}});
    add({.displayName = "Fehlt", .binding = {{"Probe", xcode::text}}});
    add({.displayName = "Kaputt", .OnEnabled = [](const auto&) -> bool { throw HostError("kaputt"); }});
    add({.displayName = "Abgelehnt",
         .binding = {{"Probe", xcode::real}},
         .OnSet = [](const auto&, const Variant&) { throw HostError("abgelehnt"); }});

    // Each edit fails for a reason of its own: no number, a value above the 32767 of a 16-bit
    // item, a read-only row, an item the record lacks, a failing check, a failing handler, an
    // unknown layer.
    for (const auto& [name, text] : {std::pair{"Abstand", ""},
                                     {"Art", "40000"},
                                     {"Fest", "5"},
                                     {"Fehlt", "x"},
                                     {"Kaputt", "x"},
                                     {"Abgelehnt", "7"},
                                     {"Layer", "Fehlt"}})
        EXPECT_THROW(palette.edit(selection, name, text), HostError) << name;
    // Abgelehnt matters most here: its 7 is written before the handler throws and has to be taken
    // back.
    EXPECT_EQ(selection[0]->GetXData("Probe"), record);

    // It speaks German, but takes a decimal point as well.
    for (const char* typed : {"33000000,125", "33000000.125"}) {
        palette.edit(selection, "Abstand", typed);
        EXPECT_EQ(heard, Variant(33000000.125));
        // Whichever way the number was typed, it is shown with a comma.
        EXPECT_EQ(palette.rowsFor(selection).at(2).text, "33000000,125");
    }
}

} // namespace
} // namespace vexa::test
