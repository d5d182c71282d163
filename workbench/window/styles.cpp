/*
 * Works out the colour, dashes and typeface an entity is drawn with, from its own tags, its layer
 * and the look of the insert that owns it. Layers, linetypes and text styles are each kept in a
 * map under their name and filled on first use. The references and spans handed out point into
 * these maps. Adding entries moves none of the old ones, so they hold for as long as the `Styles`
 * object.
 */
#include "workbench/window/styles.h"

#include "platform/text.h"
#include "workbench/drawing/records.h"
#include "workbench/window/colors.h"

namespace vexa::workbench {
namespace {

QRgb colorOf(TagView tags, int number)
{
    // A true colour wins over the number. It has no alpha, so 0xff8000 is made opaque as
    // 0xffff8000.
    const Tag* trueColor = findTag(tags, 420);
    return trueColor ? 0xff000000 | static_cast<QRgb>(intOf(*trueColor)) : indexedColor(number);
}

Typeface typefaceFor(const Record& style)
{
    constexpr int italicFlag = 0x1000000;
    constexpr int boldFlag = 0x2000000;
    const TagView font = recordOf(style.xdata, "ACAD");
    // Font file and typeface name are searched as one text, so "arialbd.ttf" comes out as bold
    // Sans even without the flag.
    const std::string name = toUpper(textAt(style.tags, 3) + textAt(font, 1000));
    return {contains(name, "TIMES")  ? Typeface::Family::Serif
            : contains(name, "COUR") ? Typeface::Family::Mono
                                     : Typeface::Family::Sans,
            (intAt(font, 1071) & boldFlag) || contains(name, "BD.TTF"),
            (intAt(font, 1071) & italicFlag) != 0};
}

} // namespace

Styles::Styles(const Drawing& drawing)
    : m_drawing(drawing), m_linetypeScale(realAt(drawing.tags(Table::Header, "$LTSCALE"), 40, 1))
{
}

Look Styles::lookOf(const Entity& entity, const Look& owner)
{
    // Parts on layer "0" take the layer of their insert. In model space there is no owner layer,
    // and "0" is looked up like any other.
    const LayerStyle& onLayer = owner.layer && entity.layer == "0" ? *owner.layer : layer(entity.layer);
    Ink ink{onLayer.color, owner.ink.emphasized, onLayer.dashes, m_linetypeScale * entity.linetypeScale};

    // An emphasized insert passes its colour to its parts, whatever colour they have. ByBlock
    // without an owner keeps the layer's colour.
    if (ink.emphasized || (entity.color == acByBlock && owner.layer))
        ink.color = owner.ink.color;
    else if (entity.color != acByLayer || findTag(entity.extra, 420))
        ink.color = colorOf(entity.extra, entity.color);

    if (!entity.linetype.empty() && !equalsIgnoreCase(entity.linetype, "ByLayer"))
        ink.dashes =
            equalsIgnoreCase(entity.linetype, "ByBlock") ? owner.ink.dashes : dashes(entity.linetype);
    return {&onLayer, ink};
}

const Typeface& Styles::typefaceOf(const Entity& entity)
{
    const auto* tagged = entity.as<Tagged>();
    const std::string name = textAt(tagged ? tagged->tags : entity.extra, 7);
    const auto [entry, isNew] = m_typefaces.try_emplace(name);
    // A style that is not found leaves the default typeface in the map, so it is not searched for
    // again.
    if (isNew)
        if (const Record* style = m_drawing.record(Table::TextStyle, name.empty() ? "Standard" : name))
            entry->second = typefaceFor(*style);
    return entry->second;
}

const LayerStyle& Styles::layer(const std::string& name)
{
    const auto [entry, isNew] = m_layers.try_emplace(name);
    if (isNew) {
        const TagView tags = m_drawing.tags(Table::Layer, name);
        // The sign only tells that the layer is off: -7 gives `off` and colour 7. The bound at
        // -255 also keeps `std::abs` from overflowing.
        const int color = intAt(tags, 62);
        entry->second = {(intAt(tags, 70) & frozenFlag) != 0, color < 0,
                         colorOf(tags, std::abs(std::max(color, -255))), dashes(textAt(tags, 6))};
    }
    return entry->second;
}

std::span<const double> Styles::dashes(const std::string& linetype)
{
    const auto [entry, isNew] = m_linetypes.try_emplace(linetype);
    if (isNew)
        entry->second = allReals(m_drawing.tags(Table::Linetype, linetype), 49);
    return entry->second;
}

} // namespace vexa::workbench
