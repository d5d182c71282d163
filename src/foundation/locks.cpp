#include "foundation/locks.h"

#include "foundation/layers.h"

namespace vexa {
namespace {

using Layers = std::vector<Ref<AcadLayer>>;

Layers setLocks(Layers layers, bool locked)
{
    for (const auto& layer : layers)
        layer->SetLock(locked);
    return layers;
}

void requireUnlocked(const AcadLayer& layer)
{
    if (layer.Lock())
        throw HostError("Der Layer " + layer.Name() + " ist gesperrt");
}

} // namespace

void requireUnlocked(Context& cx, const Entities& entities)
{
    for (const auto& layer : lockedLayersOf(cx, entities))
        requireUnlocked(*layer);
}

void requireUnlockedCurrentLayer(Context& cx)
{
    requireUnlocked(*cx.doc().ActiveLayer());
}

LayersUnlocked::LayersUnlocked(Context& cx, const Entities& entities)
    : AtScopeEnd([layers = setLocks(lockedLayersOf(cx, entities), false)] { setLocks(layers, true); })
{
}

} // namespace vexa
