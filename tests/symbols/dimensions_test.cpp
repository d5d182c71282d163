// The three dimensioning tools.
#include "tests/support/dxf_check.h"
#include "tests/symbols/symbols_test.h"
#include "workbench/drawing/dimensions.h"

namespace vexa::test {
namespace {

const std::string chain = "click CMD_VexaDim_Create(0)\n";
const std::string running = "click CMD_VexaDim_Create(1)\n";
const std::string automatic = "click CMD_VexaDim_Create(2)\n";

class Dimensioning : public AddinTest {
protected:
    Entities dimensions() { return entities({.type = "DIMENSION"}); }

    /// The text in a dimension's own block, which is what other programs show.
    workbench::Text labelOf(const Ref<AcadEntity>& dimension)
    {
        // Needs a dimension whose block exists. Its first text is the label; without one, an empty
        // `Text` comes back.
        const auto* block = dimensionBlock(drawing(), *drawing().find(workbench::handleOf(*dimension)));
        for (const workbench::Entity* part : drawing().entities(block->handle))
            if (const auto* text = part->as<workbench::Text>())
                return *text;
        return {};
    }

    std::vector<std::string> figures()
    {
        std::vector<std::string> texts;
        for (const auto& dimension : dimensions())
            texts.push_back(labelOf(dimension).text);
        return texts;
    }
};

TEST_F(Dimensioning, AChainGoesOnUntilEscapeAndIsOneUndoStep)
{
    // The first click gets no answers and leaves nothing behind. Heights do not count: from 0,0 to
    // 3,4 is 5.00 in plan, and on to 3,16.25 is 12.25.
    run("set COMB_DWGProperties_MassStab 250\nset CHK_Config_BemActiveLayer 0\n" + chain + chain +
        "> 0,0,400\n> 3,4,410\n> 3,16.25,420");
    EXPECT_THAT(figures(), ElementsAre("5.00", "12.25"));
    const auto last = as<AcadDimension>(dimensions().back());
    EXPECT_EQ(last->StyleName(), "Vexa_Sperr_01");
    EXPECT_EQ(last->ScaleFactor(), 0.25);
    EXPECT_EQ(last->Layer(), "Vexa_Bem");
    EXPECT_EQ(doc().ActiveLayer()->Name(), "0");

    run(undo);
    EXPECT_THAT(entities(), IsEmpty());
}

TEST_F(Dimensioning, APolylineGetsThePlanLengthsOfItsChords)
{
    // The first side is an arc, yet its figure is the chord, 10.00. The closing side from 2,6 to
    // 0,0 is not among the expected figures, which go on with 6.00 and 8.00.
    const auto outline = polyline({{0, 0}, {10, 0}, {10, 6}, {2, 6}}, {0.5});
    outline->SetClosed(true);
    // In plan, 3 and 4 make 5.00; with the rise of 12 it would be 13.00.
    const auto slope = doc().ModelSpace().Add3DPoly({{0, 0, 100}, {3, 4, 112}});
    run(automatic + pick(outline) + automatic + pick(slope));
    EXPECT_THAT(run(automatic + pick(dimensions().front())),
                HasSubstr("Kein gültiges Element für AutoBemassung selektiert!"));
    EXPECT_THAT(figures(), ElementsAre("10.00", "6.00", "8.00", "5.00"));
}

TEST_F(Dimensioning, RunningMeasuresCountFromTheBaseAlongItsDirection)
{
    const auto point = [](double along, double aside) {
        // Both vectors have length 1 and are square to each other, so `along` is the exact measure
        // and `aside` the distance from the straight.
        return at(national + Point3{0.6, 0.8} * along + Point3{0.8, -0.6} * aside);
    };
    // The second point fixes the direction. Later ones count from the base, not from the point
    // before: 7.50, not 17.50. The offsets 0.009 and 0.02 lie on either side of the limit for a
    // note.
    const std::string said = run("set COMB_DWGProperties_MassStab 500\n" + running + point(0, 0) +
                                 point(25, 0) + point(7.5, 0.009) + point(12.34, 0.02));
    EXPECT_THAT(figures(), ElementsAre("25.00", "7.50", "12.34"));
    EXPECT_THAT(said, HasSubstr("Hinweis] Punkt um 0,020 aus der Geraden"));
    EXPECT_THAT(said, Not(HasSubstr("Punkt um 0,009")));
    EXPECT_FALSE(doc().ActiveUCS());

    const Entities blocks = entities({.type = "INSERT"});
    ASSERT_THAT(blocks, SizeIs(2));
    const auto arrow = as<AcadBlockReference>(blocks[0]);
    const auto underline = as<AcadBlockReference>(blocks[1]);
    const auto end = as<AcadDimension>(dimensions().front());
    EXPECT_EQ(arrow->Name(), "GD_PF1neu");
    EXPECT_THAT(arrow->InsertionPoint(), near(national));
    EXPECT_NEAR(arrow->Rotation(), std::atan2(4, 3), 1e-9);
    EXPECT_EQ(underline->Name(), "GD_L2Eneu");
    EXPECT_THAT(underline->InsertionPoint(),
                near(end->TextPosition() - Point3{0.6, 0.8} * (1.1 * end->TextHeight() * 0.5)));

    // Saving comes before the undo, so the checked file still holds the dimensions.
    run("save running.dxf\n" + undo);
    EXPECT_EQ(dxfFaults("running.dxf"), "");
    EXPECT_THAT(entities(), IsEmpty());
}

TEST_F(Dimensioning, AMeasureIsWrittenTheSameWhereverTheDrawingLies)
{
    // As a double, 2.675 is slightly below the half, and beyond four million coordinates are about
    // 1e-9 apart, so differences stray to either side of it. The figures must still round up, to
    // 12.35 and 2.68.
    for (const Point3 origin : {Point3{}, Point3{4'512'300, 5'345'600}}) {
        const auto point = [&](double x, double y) { return at(origin + Point3{x, y}); };
        run(chain + point(0, 0) + point(12.345, 0) + point(12.345, 2.675) + running + point(0, 0) +
            point(0, 12.345) + point(0, 2.675));
        EXPECT_THAT(figures(), ElementsAre("12.35", "2.68", "12.35", "2.68")) << origin.x;
        for (const auto& dimension : dimensions())
            dimension->Delete();
    }
}

TEST_F(Dimensioning, SouthwardsAChainStaysReadableAndARunningMeasureStandsOnItsBase)
{
    run(chain + "> 0,0\n> -5,-5\n" + running + "> 0,0\n> 0,-5");
    // The chain runs at 225 degrees, so its text is turned round to 45. The running measure points
    // to 270; its text is square to that, at 180, and is not turned to 0.
    EXPECT_NEAR(labelOf(dimensions().at(0)).rotation, 45, 1e-6);
    EXPECT_NEAR(labelOf(dimensions().at(1)).rotation, 180, 1e-6);
}

TEST_F(Dimensioning, ADrawingWithoutTheStylesGetsAMessageAndNoDimension)
{
    for (const char* style : {"Vexa_Sperr_01", "Vexa_Lauf_01"})
        drawing().erase(drawing().record(workbench::Table::DimStyle, style)->handle);
    // No pick follows `automatic`, so the style must be looked for before the prompt is answered.
    for (const std::string& script : {chain + "> 0,0", automatic})
        EXPECT_THAT(run(script), HasSubstr("Fehler] Bemassungsstil 'Vexa_Sperr_01' nicht gefunden"));
    EXPECT_THAT(run(running + "> 0,0\n> 5,0"), HasSubstr("Bemassungsstil 'Vexa_Lauf_01' nicht gefunden"));
    EXPECT_THAT(entities(), IsEmpty());
    EXPECT_FALSE(doc().ActiveUCS());
}

} // namespace
} // namespace vexa::test
