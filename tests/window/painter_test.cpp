/*
 * Checks what is painted by looking at pixels. Most tests put entities into a drawing in memory,
 * paint it afresh for every question and ask for the colour at a place or for the extent of the
 * dark pixels. As nothing painted is kept, an edit to the drawing or the view shows in the next
 * question. The last test goes through a saved file and its thumbnail instead.
 */
#include "tests/support/addin_test.h"
#include "workbench/drawing/clipping.h"
#include "workbench/drawing/hatch.h"
#include "workbench/drawing/records.h"
#include "workbench/drawing/shapes.h"
#include "workbench/window/colors.h"
#include "workbench/window/painter.h"

#include <QImage>

namespace vexa::test {
namespace {

using namespace workbench;

constexpr QRgb black = 0xff000000;
constexpr QRgb red = 0xffff0000;
constexpr QRgb blue = 0xff0000ff;
constexpr Point3 site{32'500'000, 5'500'000};

/// Paints the 20 m about the site, ten pixels to a metre. Its places are given from the site.
class Painting : public AddinTest {
protected:
    Painting() { completeDrawing(plan); }

    static Polyline band(Point3 from, Point3 to)
    {
        Polyline line = polylineThrough({from, to}, Polyline::Kind::Lightweight);
        line.width = 1;
        return line;
    }
    static Curve square(double half)
    {
        return Curve::through({site + Point3{-half, -half}, site + Point3{half, -half},
                               site + Point3{half, half}, site + Point3{-half, half}},
                              true);
    }
    Handle add(Entity entity)
    {
        entity.owner = entity.owner ? entity.owner : plan.modelSpace();
        return plan.add(std::move(entity));
    }
    // A negative colour switches the layer off. Setting a name again changes the layer for the
    // entities already on it.
    void setLayer(const char* name, int color, int flags = 0)
    {
        plan.put(Table::Layer, name, {{70, flags}, {62, color}});
    }

    QImage paint(const std::set<Handle>& highlighted = {}) const
    {
        QImage picture(view.width, view.height, QImage::Format_RGB32);
        paintDrawing(picture, plan, view, Detail::Interactive, highlighted);
        return picture;
    }
    // The y axis is turned over, as rows count downwards: {5, 2} is read at pixel (150, 80). The
    // mapping is fixed to the fixture's first view, so it doesn't hold once a test changes the
    // scale.
    QRgb colorAt(Point2 place, const std::set<Handle>& highlighted = {}) const
    {
        return paint(highlighted).pixel(qRound(100 + 10 * place.x), qRound(100 - 10 * place.y));
    }
    // Measures between the centres of the outermost dark pixels, so a shape comes out up to a
    // pixel (0.1 m at first) too small. Places come from the view and follow a changed scale.
    Extent inked() const
    {
        const QImage picture = paint();
        Extent extent;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 160)
                    extent.add(view.toWorld({x + 0.5, y + 0.5}) - site);
        return extent;
    }

    Drawing plan;
    View view{site, 10, 200, 200};
};

TEST_F(Painting, PartsOfNestedBlocksInheritColourAndLayer)
{
    setLayer("Rot", 1);
    setLayer("Eigen", 7);
    const Handle inner = addBlock(plan, "Innen").handle;
    add({.owner = inner, .shape = band({-1, 2}, {1, 2})});
    add({.owner = inner, .color = acByBlock, .shape = band({-1, 0}, {1, 0})});
    add({.owner = inner, .layer = "Eigen", .shape = band({-1, -2}, {1, -2})});
    const Handle outer = addBlock(plan, "Aussen").handle;
    add({.owner = outer, .color = acByBlock, .shape = Insert{"Innen", {5, 0}}});
    // The quarter turn takes a point (x, y) of the inner block, shifted by 5 along x, to (-y, x +
    // 5). The bands at y = 2, 0 and -2 thus stand side by side at x = -2, 0 and 2, each around y =
    // 5.
    const Handle insert = add({.layer = "Rot", .color = 5, .shape = Insert{"Aussen", site, {1, 1, 1}, 90}});
    const auto colors = [&] { return std::vector{colorAt({-2, 5}), colorAt({0, 5}), colorAt({2, 5})}; };

    EXPECT_THAT(colors(), ElementsAre(red, blue, black));
    EXPECT_EQ(colorAt({2, 5}, {insert}), highlightColor);
    // Off hides only the parts that take their layer from the insert, while frozen hides the
    // insert with all that it contains.
    setLayer("Rot", -1);
    EXPECT_THAT(colors(), ElementsAre(paperColor, paperColor, black)) << "off";
    setLayer("Rot", 1, frozenFlag);
    EXPECT_THAT(colors(), testing::Each(paperColor)) << "frozen";
}

TEST_F(Painting, FillsSpareTheirIslandsAndKeepTheDrawOrder)
{
    const Handle line = add({.color = 1, .shape = band(site + Point3{-9, 0}, site + Point3{9, 0})});
    add({.visible = false, .shape = band(site + Point3{-9, 1}, site + Point3{9, 1})});
    Tagged hatch = hatchShape("SOLID");
    addHatchLoop(hatch.tags, square(8), true);
    addHatchLoop(hatch.tags, square(3), false);
    const Handle fill = add({.color = 5, .shape = hatch});

    EXPECT_EQ(colorAt({5, 0}), blue);
    // Lies in the island and on the invisible band, but beside the red one, which ends at y = 0.5.
    EXPECT_EQ(colorAt({0, 1}), paperColor);
    plan.bringToFront(line);
    EXPECT_EQ(colorAt({5, 0}), red);

    // Level lines 4 m apart, of which one runs through the site.
    plan.erase(line);
    plan.edit(fill, [](Entity& entity) {
        setHatchPattern(std::get<Tagged>(entity.shape).tags, "LINE", 4 / 3.175, 0);
    });
    // The first two places are on lines, at y = 0 and y = 4. The third is halfway between two
    // lines, and the last is on a line but inside the island.
    EXPECT_NE(colorAt({5, 0}), paperColor);
    EXPECT_NE(colorAt({0, 4}), paperColor);
    EXPECT_EQ(colorAt({5, 2}), paperColor);
    EXPECT_EQ(colorAt({0, 0}), paperColor);
}

TEST_F(Painting, DashesKeepTheirPlaceOnALineThatStartsFarAway)
{
    plan.put(Table::Linetype, "Strich", {{49, 3.0}, {49, -2.0}});
    plan.put(Table::Header, "$LTSCALE", {{40, 2.0}});
    add({.linetype = "Strich", .shape = band(site - Point3{100'000, 0}, site + Point3{100'000, 0})});

    // Scaled by 2, the pattern is 6 m of dash and 4 m of gap. The 100,000 m up to the site are
    // 10,000 whole periods, so a dash covers 0 to 6 and a gap lies on either side.
    EXPECT_THAT((std::vector{colorAt({-0.5, 0}), colorAt({0.5, 0}), colorAt({5.5, 0}), colorAt({6.5, 0})}),
                ElementsAre(paperColor, black, black, paperColor));
}

TEST_F(Painting, TenthsOfAMillimetreShowAtNationalCoordinates)
{
    add({.shape = Line{site + Point3{0.000305, -500}, site + Point3{0.000305, 500}}});
    view.scale = 100'000;
    // A pixel is now 0.01 mm wide and the line runs 30.5 pixels right of the middle, so the
    // tolerance is half a pixel. Single precision has steps of 2 m at this easting.
    EXPECT_NEAR(inked().center().x, 0.000305, 0.000005);
}

TEST_F(Painting, CapitalsAreAsHighAsTheTextAndLieAboutItsAnchor)
{
    const Handle text = add({.shape = Text{.position = site, .alignment = site, .height = 4, .text = "HH"}});
    // Measured once from the picture, since the width depends on the typeface. The letter H has no
    // part below the line, so the ink is as high as a capital.
    const double width = inked().width();
    const struct {
        int horizontal, vertical;
        Point3 middle;
    } cases[] = {{0, 0, {width / 2, 2}}, {1, 2, {0, 0}}, {2, 3, {-width / 2, -2}}};

    for (const auto& alignment : cases) {
        plan.edit(text, [&](Entity& entity) {
            std::get<Text>(entity.shape).horizontal = alignment.horizontal;
            std::get<Text>(entity.shape).vertical = alignment.vertical;
        });
        EXPECT_NEAR(inked().height(), 4, 0.2);
        EXPECT_NEAR(inked().center().y, alignment.middle.y, 0.15);
        EXPECT_NEAR(inked().center().x, alignment.middle.x, 0.6); // letters have room beside them
    }
}

TEST_F(Painting, ACharacterThatTheTypefaceLacksComesFromOneThatHasIt)
{
    // Of the raised and lowered digits, the typeface has only ¹, ² and ³; a blank box would stand on the
    // line.
    const Handle text = add({.shape = Text{.position = site, .alignment = site, .height = 4, .text = "⁴⁵"}});
    EXPECT_GT(inked().min.y, 1.5);
    plan.edit(text, [](Entity& entity) { std::get<Text>(entity.shape).text = "₄₅"; });
    EXPECT_LT(inked().max.y, 2.5);
    EXPECT_GT(inked().width(), 1.5);
}

TEST_F(Painting, AClippedBlockEndsAtItsOutlineEvenIfItContainsItself)
{
    const Handle block = addBlock(plan, "Blatt").handle;
    add({.owner = block, .shape = band({-9, 0}, {9, 0})});
    add({.owner = block, .shape = Insert{"Blatt"}});
    setClip(plan, add({.shape = Insert{"Blatt", site}}), square(3).flattened(1));

    // Of the 18 m band, the 6 m within the outline remain, measured as about 5.9.
    EXPECT_NEAR(inked().width(), 6, 0.2);
}

TEST_F(Painting, APreviewShowsAFileOrNothing)
{
    run("command LINE 0,0 10,10\nsave linie.dwg");
    const auto preview = host().system().desktop.Thumbnail("LINIE.DWG", 41, 41);
    ASSERT_TRUE(preview);
    // Pixels are stored row by row. The line rises from lower left to upper right through the
    // middle, so the upper left stays empty.
    EXPECT_NE(preview->pixels.at(20 * 41 + 20), paperColor);
    EXPECT_EQ(preview->pixels.at(5 * 41 + 5), paperColor);
    EXPECT_FALSE(host().system().desktop.Thumbnail("fehlt.dwg", 41, 41));
}

} // namespace
} // namespace vexa::test
