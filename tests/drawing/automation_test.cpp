/*
 * Drives the drawing's objects directly, without the dialog, on a small drawing built from DXF
 * text. The objects handed out are references that look up their target on each call, so the tests
 * can erase, undo or drop the drawing beneath them and watch what the references do. Other tests
 * compare geometry with values worked out by hand, and the last one writes a drawing with a bit of
 * everything, has the file checked and reads it back.
 */
#include "tests/support/addin_test.h"
#include "tests/support/bare_drawing.h"
#include "tests/support/dxf_check.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/dictionaries.h"
#include "workbench/drawing/dimensions.h"
#include "workbench/drawing/records.h"
#include "workbench/system/atomic_file.h"

namespace vexa::test {
namespace {

using namespace workbench;

// Coordinates of this size leave little precision: neighbouring doubles near 33 million are about
// 4e-9 apart. Adding and subtracting here loses digits, which the exact comparisons below would
// show.
constexpr Point3 site{33'000'000.123, 5'500'000.456, 400};

struct Automation : testing::Test, BareDrawing {
    /// A polyline of half a turn (A1), and an arc (A2) that is seen from below.
    Automation()
        : BareDrawing(pointBlock() +
                      dxfSection("ENTITIES", "0=LWPOLYLINE|5=A1|62=3|10=0|20=0|10=10|20=0|42=-1|10=10|20=-4|"
                                             "0=ARC|5=A2|10=10|20=0|40=2|50=0|51=90|210=0|220=0|230=-1|"))
    {
    }

    // The block is called "Punkt", so the lookup must ignore case. The insert brings an attribute
    // with the tag NR, which the tests use as a part that depends on its reference.
    Ref<AcadBlockReference> point() { return space.InsertBlock(site, "punkt", {1, 1, 1}, 0); }
    // The size is half the side, so square(5) runs from -5 to 5. Four corners are enough because
    // the closed flag adds the last edge, and a hatch loop needs a closed outline.
    Ref<AcadLWPolyline> square(double size)
    {
        auto outline =
            space.AddLightWeightPolyline({{-size, -size}, {size, -size}, {size, size}, {-size, size}});
        outline->SetClosed(true);
        return outline;
    }

    ScratchFolder folder;
};

TEST_F(Automation, RefusesWhatTheHostRefusesAndChangesNothing)
{
    const auto line = space.AddLine({}, {1, 0});
    const auto locked = point();
    const auto hatch = space.AddHatch("ANSI31");
    const auto frozen = doc->Layers().Add("Eis");
    frozen->SetFreeze(true);
    // The layer is assigned before it is locked, since objects on a locked layer refuse changes.
    locked->SetLayer(doc->Layers().Add("Schloss")->Name());
    doc->Layers().Item("SCHLOSS")->SetLock(true);
    // With the history emptied, undo() returns false as long as a refused call has recorded
    // nothing.
    drawing.clearHistory();

    const std::function<void()> refused[] = {
        [&] { line->SetLayer("Unbekannt"); },
        [&] { line->SetLinetype("DASHED"); },
        [&] { line->SetLineweight(17); },
        [&] { line->SetColor(257); },
        [&] {
            // A coordinate that is not a number must not get into the drawing.
            line->Move({}, {std::nan(""), 0});
        },
        [&] {
            // Extended data must begin with the name of an application.
            line->SetXData({{xcode::text, "ohne Namen"}});
        },
        [&] {
            // 40000 does not fit a 16-bit integer, which ends at 32767.
            line->SetXData({{xcode::application, "APP"}, {xcode::int16, 40000}});
        },
        [&] {
            locked->Move({}, {1, 0});
        },
        [&] { locked->Delete(); },
        [&] { locked->GetAttributes()[0]->SetTextString("1"); },
        [&] { hatch->AppendOuterLoop(*line); },
        [&] { hatch->SetPattern("Unbekannt"); },
        [&] { doc->SetActiveLayer(*frozen); },
        [&] { doc->ActiveLayer()->SetFreeze(true); },
        [&] { doc->Layers().Add("a/b"); },
        [&] { doc->Groups().Add(""); },
        [&] { doc->Linetypes().Load("Unbekannt", "acad.lin"); },
        [&] { doc->SetVariable("Unbekannt", 1); },
        [&] {
            space.AddLightWeightPolyline({{0, 0}});
        },
        [&] {
            // A scale of zero would flatten the block, and the 1e300 in the next call is beyond
            // any usable size.
            space.InsertBlock({}, "Punkt", {0, 1, 1}, 0);
        },
        [&] {
            space.InsertBlock({}, "Punkt", {1, 1e300, 1}, 0);
        },
        [&] {
            // The model space is itself a block, but inserting it would make it contain itself.
            space.InsertBlock({}, "*Model_Space", {1, 1, 1}, 0);
        },
        [&] {
            space.InsertBlock({}, "fehlt.dwg", {1, 1, 1}, 0);
        }};
    for (const auto& call : refused) {
        // The difference of the addresses is the position in the list, so a failure names the
        // call.
        EXPECT_THROW(call(), HostError) << &call - refused;
        EXPECT_FALSE(drawing.undo()) << &call - refused;
    }
}

TEST_F(Automation, ReferencesNeverDangle)
{
    const auto erased = point();
    const auto attribute = erased->GetAttributes().front();
    const auto line = space.AddLine({}, {1, 0});
    const auto group = doc->Groups().Add("Zaun");
    const auto set = doc->SelectionSets().Add("Satz");
    // The line is given twice but counts once, in the group as in the selection set, so both start
    // with two members.
    group->AppendItems({erased, line, line});
    set->AddItems({erased, line, line});
    // Closing the step makes the deletion a step of its own. Otherwise undo() would take back the
    // creation as well.
    drawing.closeStep();

    erased->Delete();
    EXPECT_FALSE(attribute->Exists());
    EXPECT_THROW(erased->Layer(), HostError);
    EXPECT_EQ(group->Count(), 1u);
    EXPECT_EQ(set->Count(), 1u);
    drawing.undo();
    // The reference taken before the deletion works again after the undo, and the group has its
    // member back.
    EXPECT_EQ(attribute->TagString(), "NR");
    EXPECT_EQ(group->Count(), 2u);

    // This destroys the drawing while references are still held. They must report an error and not
    // reach into freed memory.
    open->content.reset();
    EXPECT_FALSE(line->Exists());
    EXPECT_THROW(line->Length(), HostError);
    EXPECT_THROW(set->Count(), HostError);
    EXPECT_THROW(space.AddPoint({}), HostError);
}

TEST_F(Automation, AttributesFollowTheirReference)
{
    const auto reference = point();
    const auto number = reference->GetAttributes().front();
    EXPECT_EQ(number->TextString(), "?");
    // The attribute starts 2 units to the right of the insertion point. Three times the size makes
    // that 6, and the quarter turn points it along y, hence site + (0, 6).
    reference->Rotate(site, halfTurn / 2);
    reference->SetScaleFactors({3, 3, 3});
    // Compared exactly: turning a reference about its own insertion point must not shift it by a
    // rounding error.
    EXPECT_EQ(reference->InsertionPoint(), site);
    EXPECT_THAT(number->InsertionPoint(), near(site + Point3{0, 6}));
    EXPECT_NEAR(number->Rotation(), halfTurn / 2, 1e-12);

    const auto copy = as<AcadBlockReference>(reference->Copy());
    // The new point must be stored as given, since moving by a difference from the far-off site
    // would lose digits. The copy's attribute follows to y = 0.2 + 6, and the original's stays
    // where it was.
    copy->SetInsertionPoint({0.1, 0.2, 0.3});
    EXPECT_EQ(copy->InsertionPoint(), (Point3{0.1, 0.2, 0.3}));
    EXPECT_THAT(copy->GetAttributes().front()->InsertionPoint(), near({0.1, 6.2, 0.3}));
    EXPECT_THAT(number->InsertionPoint(), near(site + Point3{0, 6}));
}

TEST_F(Automation, ExtendedDataAreKeptByApplicationAndSelectable)
{
    const auto reference = point();
    reference->SetXData(
        {{xcode::application, "Eins"}, {xcode::real, 1}, {xcode::application, "Zwei"}, {xcode::int16, 2.0}});
    // Writing data for one application replaces that application's part and leaves the rest, so
    // "Zwei" is still there, with its 2.0 turned into an integer.
    reference->SetXData({{xcode::application, "Eins"}, {xcode::text, "neu"}});
    EXPECT_EQ(reference->GetXData("EINS"), (XData{{xcode::application, "Eins"}, {xcode::text, "neu"}}));
    EXPECT_EQ(reference->GetXData("Zwei").back().value, Variant(2));

    const auto count = [&](const SelectionFilter& filter) {
        // Every call uses the same name and gets the same set, so it has to be cleared of the
        // previous result first.
        const auto set = doc->SelectionSets().Add("Satz");
        set->Clear();
        set->SelectAll(filter);
        return set->Count();
    };
    // The pattern takes in the LWPOLYLINE and the INSERT but not the ARC. In a layer pattern #
    // stands for one digit, which fits layer 0.
    EXPECT_EQ(count({.type = "*polyline,insert", .layer = "#"}), 2u);
    EXPECT_EQ(count({.application = "eins"}), 1u);
    // An application name with no values after it removes that application's data, and the other's
    // remain.
    reference->SetXData({{xcode::application, "Eins"}});
    EXPECT_EQ(count({.application = "eins"}), 0u);
    EXPECT_EQ(count({.application = "zwei"}), 1u);
}

TEST_F(Automation, CurvesExplodeAndOffsetToTheDocumentedSide)
{
    const auto polyline = as<AcadLWPolyline>(doc->HandleToObject("a1"));
    const Entities pieces = polyline->Explode();
    ASSERT_THAT(pieces, SizeIs(2));
    // The bulge of -1 makes a half circle from (10, 0) to (10, -4) around (10, -2), running
    // clockwise. Arcs run counterclockwise, so the piece starts at the polyline's end. Its box
    // reaches x = 10 + 2 = 12, beyond both end points.
    const auto arc = as<AcadArc>(pieces[1]);
    EXPECT_EQ(arc->Color(), 3);
    EXPECT_THAT(arc->StartPoint(), near({10, -4}));
    EXPECT_THAT(arc->GetBoundingBox().max, near({12, 0}));

    const auto startOfParallel = [](const Ref<AcadEntity>& curve) {
        return as<AcadCurve>(as<AcadCurve>(curve)->Offset(1).at(0))->StartPoint();
    };
    // The same positive distance goes to the right of a polyline, to the left of a line and
    // outwards on an arc, whose radius grows from 2 to 3. An offset of -2 would leave the arc a
    // radius of 0 and is refused.
    EXPECT_THAT(startOfParallel(polyline), near({0, -1}));
    EXPECT_THAT(startOfParallel(pieces[0]), near({0, 1}));
    EXPECT_THAT(startOfParallel(arc), near({10, -5}));
    EXPECT_THROW(arc->Offset(-2), HostError);

    // Seen from below, the arc's own x axis points the other way, so its centre (10, 0) lies at
    // (-10, 0) in the drawing and its start at (-12, 0). The offset moves that to -13. The move
    // counts in drawing coordinates and gives -11.
    const auto mirrored = as<AcadArc>(doc->HandleToObject("A2"));
    EXPECT_THAT(startOfParallel(mirrored), near({-13, 0}));
    mirrored->Move({}, {1, 0});
    EXPECT_THAT(mirrored->StartPoint(), near({-11, 0}));
    EXPECT_THAT(mirrored->EndPoint(), near({-9, 2}));
}

TEST_F(Automation, ADimensionShowsItsLengthAtItsScale)
{
    // The points are 3 and 4 apart, so the length is 5. The scale factor of 2 enlarges the text
    // but must not change the measured value.
    const auto dimension = space.AddDimAligned(site, site + Point3{3, 4}, site + Point3{-4, 3});
    dimension->SetScaleFactor(2);
    const Record* block = dimensionBlock(drawing, *drawing.find(handleOf(*dimension)));
    // The label is the last entity in the block that draws the dimension.
    const Text& label = *drawing.entities(block->handle).back()->as<Text>();
    EXPECT_EQ(label.text, "5.00");
    EXPECT_EQ(label.height, 2 * dimension->TextHeight());
}

TEST_F(Automation, AllThatItMakesIsSoundForOtherPrograms)
{
    writeFile("Baum.dwg",
              dxfText(pointBlock() + dxfSection("ENTITIES", "0=INSERT|8=Grün|6=DOT|2=Punkt|") + "0=EOF"));
    // The file is found although the path has a backslash and other letter case.
    const auto tree = space.InsertBlock(site, ".\\baum.DWG", {1, 1, 1}, 0);
    setClip(drawing, handleOf(*tree), {site, site + Point3{1, 0}, site + Point3{0, 1}});
    const auto hatch = space.AddHatch("ANSI31");
    hatch->AppendOuterLoop(*square(5));
    hatch->AppendInnerLoop(*square(1));
    const auto dimension = space.AddDimAligned({}, {3, 4}, {0, 4});
    dimension->SetScaleFactor(2);
    // A clipped reference that is erased later must leave nothing behind in the file that still
    // points to it.
    const auto erased = point();
    setClip(drawing, handleOf(*erased), {site, site + Point3{1, 0}, site + Point3{0, 1}});
    doc->Groups()
        .Add("Böschung")
        ->AppendItems({space.Add3DPoly({site, {}}), erased, dimension->Copy(), point()});
    // This group loses its one member through the deletion, while the next never had any. Both
    // kinds of empty group go into the file.
    doc->Groups().Add("Geleert")->AppendItems({erased});
    doc->Groups().Add("Leer");
    erased->Delete();
    space.SetXData({{xcode::application, "Plan"}, {xcode::point, site}});
    doc->SetActiveUCS(doc->UserCoordinateSystems().Add("Achse"));
    storeVariable(drawing, "Maßstab", 500);

    writeDxf(drawing, "all.dxf");
    EXPECT_EQ(dxfFaults("all.dxf"), "");
    const auto again = readDxf("all.dxf");
    EXPECT_EQ(storedVariable(*again, "MAßSTAB"), Variant(500));
    // Four were put in and one has been erased, so three remain.
    EXPECT_THAT(membersOf(*again, *again->record(Table::Group, "Böschung")), SizeIs(3));
    // The clip was given in drawing coordinates and is read back relative to the insertion point,
    // so its first corner, site, becomes the origin.
    EXPECT_THAT(clipOf(*again, *again->find(handleOf(*tree))),
                ElementsAre(near({}), near({1, 0}), near({0, 1})));
    EXPECT_EQ(again->record(again->modelSpace())->xdata, space.GetXData(""));
}

} // namespace
} // namespace vexa::test
