/*
 * Paints a drawing into an image, for the window as well as for plan pictures and thumbnails.
 * Painter makes one pass: it fetches what lies near the view, works out below which size blocks
 * and texts become dots, and paints highlighted objects last. paintFigure and paintBlock call each
 * other to descend into nested blocks, handing down the transform to pixels and the look to
 * inherit. Block contents are gathered once per pass and reused for later placements.
 */
#include "workbench/window/painter.h"

#include "platform/host_error.h"
#include "workbench/drawing/records.h"
#include "workbench/dxf/dxf.h"
#include "workbench/window/colors.h"
#include "workbench/window/styles.h"

#include <QImage>
#include <QPainter>

#include <utility>

namespace vexa::workbench {
namespace {

/// In pixels: the least size at which anything has a shape, and the size from which nothing becomes a dot.
constexpr double smallestShape = 1.5;
constexpr double largestDot = 200;

double sizeOf(const Extent& extent)
{
    return std::max(extent.width(), extent.height());
}

/// The place that stands for a block or a text when there is no room to show it.
std::optional<Point3> anchorOf(const Entity& entity)
{
    // Without an anchor, as for a block or text with another normal, an entity is neither counted
    // in crowdedSize nor reduced to a dot by its result.
    if (const auto* insert = entity.as<Insert>(); insert && entity.normal == worldZ)
        return insert->position;
    if (const auto* text = entity.as<Text>(); text && entity.normal == worldZ)
        return text->anchor();
    return {};
}

/// In drawing units: blocks and texts up to this size become dots.
double crowdedSize(const std::vector<Located>& shown, const View& view, Detail detail)
{
    std::vector<double> sizes;
    for (const auto& [entity, extent] : shown)
        if (anchorOf(*entity))
            sizes.push_back(sizeOf(extent));
    const auto kept = static_cast<std::size_t>(detail);
    // Also keeps firstDot from being the end of the vector, which must not be dereferenced below.
    // With 0 as the limit, just the test for the smallest shape makes dots.
    if (sizes.size() <= kept)
        return 0;
    const auto firstDot = sizes.begin() + static_cast<std::ptrdiff_t>(kept);
    // Puts the size that has exactly `kept` others before it in descending order at firstDot,
    // without sorting the rest.
    std::ranges::nth_element(sizes, firstDot, std::greater());
    // With some slack, so that blocks which differ only in the lengths of their texts are treated alike.
    return std::min(*firstDot * 1.5, largestDot / view.scale);
}

/// One pass over a drawing.
class Painter {
public:
    Painter(QPainter& painter, const Drawing& drawing, const View& view)
        : m_drawing(drawing), m_view(view), m_canvas(painter, view.width, view.height), m_styles(drawing)
    {
    }

    void paint(Detail detail, const std::set<Handle>& highlighted)
    {
        constexpr double overhang = 20; // a text may be wider than its estimated extent
        // The margin is 20 pixels in drawing units, 10 units at a scale of 2. Crowding is judged
        // by what lies in this area, so zooming in lets dots regain their shape.
        const auto shown = m_drawing.near(m_view.window().grown(overhang / m_view.scale));
        const double crowded = crowdedSize(shown, m_view, detail);
        const Look emphasis{.ink = {.color = highlightColor, .emphasized = true}};

        // Highlighted objects wait here until the others are done, so that these cannot cover
        // them.
        std::vector<Located> onTop;
        for (const Located& located : shown) {
            if (highlighted.contains(located.entity->handle))
                onTop.push_back(located);
            else
                paintLocated(located, {}, crowded);
        }
        for (const Located& located : onTop)
            paintLocated(located, emphasis, crowded);
    }

private:
    struct BlockPart {
        const Entity* entity;
        Figure figure;
    };
    struct Block {
        std::vector<BlockPart> parts;
        bool beingPainted = false; ///< a block may contain itself
    };

    void paintLocated(const Located& located, const Look& space, double crowded)
    {
        const Entity& entity = *located.entity;
        const Look look = m_styles.lookOf(entity, space);
        if (!entity.visible || look.layer->frozen)
            return;

        const double size = sizeOf(located.extent);
        const auto anchor = anchorOf(entity);
        // The first test is in pixels, the second in drawing units. An extent of 0.5 units at a
        // scale of 2 is 1 pixel, less than 1.5, and becomes a dot.
        if (size * m_view.scale < smallestShape || (anchor && size <= crowded)) {
            // An anchor outside the extent would put the dot away from the object, so the centre
            // is used instead.
            const Point3 place = anchor && located.extent.holds(*anchor) ? *anchor : located.extent.center();
            const int pixels = entity.tagsOf("POINT") || look.ink.emphasized ? 3 : anchor ? 2 : 1;
            if (!look.layer->off)
                m_canvas.mark(m_toPixels(place), pixels, look.ink.color);
            return;
        }
        paintFigure(entity, figureOf(m_drawing, entity), m_toPixels, look);
    }

    void paintFigure(const Entity& entity, const Figure& figure, const Transform& toPixels, const Look& look)
    {
        // paintLocated has tested the outermost entity only; parts of blocks and attributes are
        // tested here. Frozen ends the descent, while off lets it go on.
        if (look.layer->frozen)
            return;
        // Switching a layer off leaves those parts of its blocks that lie on other layers.
        if (!look.layer->off) {
            // Fills go first, so that the strokes, dots and labels of the same figure lie on top
            // of them.
            for (const HatchFill& fill : figure.fills)
                m_canvas.fill(fill, toPixels, look.ink);
            for (const Stroke& stroke : figure.strokes)
                m_canvas.stroke(stroke, toPixels, look.ink);
            for (const Point3 dot : figure.dots)
                m_canvas.mark(toPixels(dot), 3, look.ink.color);
            for (const Label& label : figure.labels)
                m_canvas.write(label, toPixels, m_styles.typefaceOf(entity), look.ink);
        }
        for (const Placement& placed : figure.blocks) {
            // The placement applies first, then the transform of the space around it, so nested
            // blocks accumulate their transforms from the inside out.
            const Transform inner = toPixels * placed.transform;
            if (placed.clip.empty())
                paintBlock(placed.block, inner, look);
            else
                m_canvas.within(placed.clip, inner, [&] { paintBlock(placed.block, inner, look); });
        }
        // Attributes use toPixels and not the inner transform: they are placed in the space of the
        // entity that carries them, while their look is derived from its look.
        for (const Entity* attribute : attributesOf(m_drawing, entity))
            if (attribute->visible)
                paintFigure(*attribute, figureOf(m_drawing, *attribute), toPixels,
                            m_styles.lookOf(*attribute, look));
    }

    void paintBlock(Handle handle, const Transform& toPixels, const Look& look)
    {
        const Extent pixels = toPixels(m_drawing.blockExtent(handle));
        if (!m_canvas.shows(pixels))
            return;
        // With the layer off there is no dot, and the descent goes on, as parts on other layers
        // may still be visible.
        if (sizeOf(pixels) < smallestShape && !look.layer->off)
            return m_canvas.mark(pixels.center(), 2, look.ink.color);

        // The reference outlives the nested calls, although they may add to m_blocks: rehashing an
        // unordered_map does not move its elements.
        Block& block = blockOf(handle);
        // If the flag was set already, this block is being painted further up the call chain.
        // Returning ends the recursion, and the flag is left for that outer call to clear.
        if (std::exchange(block.beingPainted, true))
            return;
        for (const auto& [entity, figure] : block.parts)
            paintFigure(*entity, figure, toPixels, m_styles.lookOf(*entity, look));
        block.beingPainted = false;
    }

    Block& blockOf(Handle handle)
    {
        // Figures are stored in the block's own coordinates, so that one entry serves placements
        // with different transforms. Entries are not refreshed, so the drawing must not change
        // during the pass.
        const auto [entry, isNew] = m_blocks.try_emplace(handle);
        if (isNew)
            for (const Entity* entity : m_drawing.entities(handle))
                if (isPartOfBlock(*entity))
                    entry->second.parts.push_back({entity, figureOf(m_drawing, *entity)});
        return entry->second;
    }

    const Drawing& m_drawing;
    View m_view;
    // Initialized from m_view and therefore declared after it.
    Transform m_toPixels = m_view.toPixels();
    Canvas m_canvas;
    Styles m_styles;
    std::unordered_map<Handle, Block> m_blocks;
};

QImage pictureOf(const Drawing& drawing, const Extent& extent, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    paintDrawing(picture, drawing, View::showing(extent, width, height), Detail::Print);
    return picture;
}

} // namespace

void paintDrawing(QImage& picture, const Drawing& drawing, const View& view, Detail detail,
                  const std::set<Handle>& highlighted)
{
    picture.fill(paperColor);
    QPainter painter(&picture);
    Painter(painter, drawing, view).paint(detail, highlighted);
}

Extent shownExtent(const Drawing& drawing)
{
    Extent shown;
    for (const auto& [entity, extent] : drawing.near(drawing.extent()))
        if (isShown(drawing, *entity))
            shown.add(extent);
    return shown;
}

QImage planPicture(const Drawing& drawing)
{
    constexpr int width = 2000;
    const Extent extent = shownExtent(drawing);
    // An extent of 100 by 20 has the shape 0.2, is raised to 0.3 and gives 600 rows. Tall drawings
    // stop at 2000 rows, and one without width gets 1500.
    const double shape = extent.width() > 0 ? extent.height() / extent.width() : 0.75;
    return pictureOf(drawing, extent, width, static_cast<int>(width * std::clamp(shape, 0.3, 1.0)));
}

std::optional<Picture> thumbnailOf(const std::string& path, int width, int height)
{
    std::unique_ptr<Drawing> drawing;
    // The size is tested first, so that a useless request does not read the file.
    if (width < 1 || height < 1 || !attempt([&] { drawing = readDxf(path); }))
        return {};
    // The tags of a symbol's attributes would dwarf it; a label block has nothing else to show.
    const auto entities = drawing->entities(drawing->modelSpace());
    if (std::ranges::any_of(entities, [](const Entity* entity) { return isPartOfBlock(*entity); }))
        for (const Entity* entity : entities)
            if (!isPartOfBlock(*entity))
                drawing->erase(entity->handle);
    // The extent is taken after the erasing, so that what is left fills the picture.
    const QImage picture = pictureOf(*drawing, shownExtent(*drawing), width, height);
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
    // A pixel of Format_RGB32 takes four bytes, so rows have no padding and can be copied as one
    // run. The cast comes before the product, which might not fit an int.
    return Picture{width, height, {pixels, pixels + std::ptrdiff_t(width) * height}};
}

} // namespace vexa::workbench
