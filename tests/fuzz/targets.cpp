/*
 * Drives the readers of outside input with arbitrary bytes and then uses what they have built. A
 * refusal is caught where it is expected; whatever throws outside such a place reaches the caller.
 * The dxf and lisp targets build their objects anew for each input. The other three share a
 * running session, so they clear away what one input could leave to the next.
 */
#include "tests/fuzz/targets.h"

#include "dialog/subsystems.h"
#include "points/ascii_formats.h"
#include "points/ascii_lines.h"
#include "points/auto_rotation.h"
#include "points/catalogue.h"
#include "points/readability.h"
#include "tests/support/bare_drawing.h"
#include "tests/support/session.h"
#include "workbench/drawing/picking.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/settings_file.h"

#include <filesystem>

namespace vexa::test::fuzz {
namespace {

namespace fs = std::filesystem;
using workbench::writeFile;

/// Starting the workbench takes longer than most inputs, so it serves many of them.
Session& session()
{
    constexpr int inputsPerSession = 200;
    // The counter is tested before it goes up, so inputs 0, 200, 400 and so on each begin a new
    // session.
    static int inputs = 0;
    // Like Qt, it cannot end among the static objects.
    static auto* current = new std::optional<Session>();
    if (inputs++ % inputsPerSession == 0) {
        current->reset();
        current->emplace().host();
    }
    return **current;
}

} // namespace

void dxf(std::string_view bytes)
{
    std::unique_ptr<workbench::Drawing> drawing;
    if (!attempt([&] { drawing = workbench::parseDxf(bytes, "input.dxf"); }))
        return;
    workbench::pick(*drawing, {1, 1}, 10);
    std::string saved;
    // This stands outside attempt on purpose of the check: once printing has succeeded, its own
    // output must be readable. After a refused print the text may be cut short, so it is not read.
    if (attempt([&] { printDxf(*drawing, [&](std::string_view part) { saved += part; }); }))
        workbench::parseDxf(saved, "saved.dxf");
}

void lisp(std::string_view bytes)
{
    const BareDrawing plan(dxfSection("ENTITIES", "0=LWPOLYLINE|5=A|90=3|10=0|20=0|10=9|20=0|42=1|10=9|20=9|"
                                                  "0=ARC|5=B|40=2|50=0|51=90|0=LINE|5=C|"));
    // So few rounds that an endless loop ends at once.
    workbench::lisp::Interpreter interpreter(1'000);
    defineCurveFunctions(interpreter, plan.drawing);
    interpreter.define("input", 0, [&](workbench::lisp::Arguments) {
        // Each read takes one expression off the front of bytes, which is what brings the loop to
        // its end.
        while (!bytes.empty())
            printed(interpreter.eval(interpreter.read(bytes)));
        return workbench::lisp::Value();
    });
    // Read shortens the view it is given, so it needs a variable and not a literal.
    std::string_view call = "(input)";
    attempt([&] { interpreter.eval(interpreter.read(call)); });
}

void script(std::string_view bytes)
{
    // A script passed over here never reaches session(), so it does not count towards the 200.
    if (bytes.find_first_of("/\\") == bytes.npos && !contains(bytes, ".."))
        session().failureOf(bytes);
}

void points(std::string_view bytes)
{
    const std::string formats[] = {"Standard", "Nr Rechts Hoch Höhe (Komma)", "Kataster"};
    Session& user = session();
    writeFile("input.asc", bytes);
    // Without this, an export that writes nothing would leave the output of an earlier input in
    // place. A missing file is no error here.
    fs::remove("output.asc");
    // The length picks the format, so the same bytes are always read the same way: 7 bytes give 7
    // % 3 = 1, the second one.
    user.run("set COMB_AsciiKonfig " + formats[bytes.size() % std::size(formats)] +
             "\nset TXT_AsciiImport_FileName input.asc\nclick CMD_AsciiImport");
    // The export may ask for less than it is answered.
    user.failureOf("set TXT_AsciiImport_FileName output.asc\nclick CMD_AsciiExport\n> all\n>");
    // The session goes on to the next input, so the imported points must not pile up in its
    // drawing.
    user.run("command ERASE\n> all\n>");
}

void config(std::string_view bytes)
{
    Session& user = session();
    Points& points = user.subsystems().points;
    for (const char* name : {"AsciiFormats.dat", "VerkehrFormats.dat", "input.cfg", "input.VUF"})
        writeFile(std::string("home/addin/") + name, bytes);

    loadAsciiFormats(points);
    // Each format has an attempt of its own, so one that refuses the sample line does not keep the
    // others from being tried.
    for (const TypeAsciiFileFormat& format : points.AsciiFormatCollection)
        attempt(
            [&] { pointLine(parsePointLine("17 4472300.125 5331800.5 515.25 GEL", format), format, {}); });
    Verkehr_Init(user.cx());
    attempt([&] { Point_ReadBlockConfig(user.cx(), "home/addin/input.cfg"); });
    // Rules from an earlier input are removed before the new ones are read; the reset of
    // textLesbarDefinition below does the same for its definition.
    SymbAutoRotate_Clear(points);
    SymbAutoRotate_Init(points, "input.cfg");
    points.textLesbarDefinition.reset();
    TextLesbar_ReadConfig(points, "home/addin/input.cfg");
    IND_Init(user.subsystems().customer, "home/addin");
    workbench::SettingsFile("home/addin/input.cfg").GetSetting({"VEXA16", "4", "x"});
    // The messages are thrown away, or they would gather over the whole session.
    user.takeTranscript();
}

} // namespace vexa::test::fuzz
