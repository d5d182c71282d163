/*
 * Finds or makes layers and gives layers and entities their linetype. Both ways to a layer look it
 * up first, make an existing one visible through `reveal`, and fall back on `addLayer` for a
 * missing one. Most settings are attempted singly, so one refusal does not stop the next.
 */
#include "foundation/layers.h"

#include "platform/numbers.h"
#include "platform/text.h"

namespace vexa {
namespace {

template <class Object>
void setLinetype(Context& cx, Object& object, std::string_view linetype)
{
    // Setting comes first, since a linetype that the drawing has needs no loading. If loading
    // fails, the second setting is skipped and the object keeps the linetype it had.
    if (attempt([&] { object.SetLinetype(linetype); }))
        return;
    attempt([&] {
        cx.doc().Linetypes().Load(linetype, "acad.lin");
        object.SetLinetype(linetype);
    });
}

Ref<AcadLayer> addLayer(Context& cx, std::string_view name, int color)
{
    Ref<AcadLayer> layer;
    attempt([&] {
        layer = cx.doc().Layers().Add(name);
        // The layer is held before its colour is set, so a refused colour still returns it; a
        // refused name returns null.
        layer->SetColor(color);
    });
    return layer;
}

void reveal(AcadLayer& layer)
{
    if (layer.Freeze())
        layer.SetFreeze(false);
    if (!layer.LayerOn())
        layer.SetLayerOn(true);
}

} // namespace

void Acad_SetLinetype(Context& cx, AcadEntity& entity, std::string_view linetype)
{
    setLinetype(cx, entity, linetype);
}

void Acad_SetLinetype(Context& cx, AcadLayer& layer, std::string_view linetype)
{
    setLinetype(cx, layer, linetype);
}

bool Acad_IsNameCharacter(char c)
{
    constexpr std::string_view refused = R"(<>/\":;?*|,=`)";
    // The cast matters where `char` is signed: the bytes of an umlaut are negative there and would
    // count as control characters.
    return static_cast<unsigned char>(c) >= ' ' && refused.find(c) == refused.npos;
}

std::string Acad_LayerNameOf(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
        if (!Acad_IsNameCharacter(c))
            c = '_';
    return name;
}

std::string Acad_EnsureLayer(Context& cx, std::string_view name, int color, LayerUse use)
{
    const std::string trimmed = trim(name);
    Ref<AcadLayer> layer = cx.doc().Layers().Item(trimmed);
    if (layer)
        reveal(*layer);
    else if (!trimmed.empty())
        layer = addLayer(cx, trimmed, color);

    // Comes after `reveal`, which has thawed an existing layer and would otherwise undo the
    // freezing.
    if (layer && use.freeze)
        attempt([&] { layer->SetFreeze(true); });
    if (layer && use.makeCurrent && !layer->Lock())
        attempt([&] { cx.doc().SetActiveLayer(*layer); });
    // Where there is no layer, the name goes back as it came, blanks included.
    return layer ? trimmed : std::string(name);
}

Ref<AcadLayer> Acad_CreateLayer(Context& cx, std::string_view name, const LayerStyle& style)
{
    // An existing layer keeps its colour, lineweight and linetype; the style applies to new ones
    // only.
    if (auto layer = cx.doc().Layers().Item(name)) {
        reveal(*layer);
        if (layer->Lock())
            layer->SetLock(false);
        return layer;
    }

    auto layer = addLayer(cx, name, style.color);
    if (!layer)
        return nullptr;
    // A weight that does not convert to an integer leaves the new layer with the host's own.
    if (const auto weight = toInt32(style.lineweight))
        attempt([&] { layer->SetLineweight(*weight); });
    Acad_SetLinetype(cx, *layer, style.linetype);
    return layer;
}

} // namespace vexa
