/*
 * Finds the locked layers under a set of entities, and either refuses to go on or lifts the locks
 * for a while. `lockedLayersOf` serves both ways. `LayersUnlocked` holds the layers it has opened
 * and locks them again when its scope ends.
 */
#include "foundation/locks.h"

#include <set>

namespace vexa {
namespace {

using Layers = std::vector<Ref<AcadLayer>>;

Layers setLocks(Layers layers, bool locked)
{
    // The layers are handed back so that the constructor of `LayersUnlocked` can unlock and
    // capture them in one expression.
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

std::vector<Ref<AcadLayer>> lockedLayersOf(Context& cx, const Entities& entities)
{
    // The set asks for each layer once, however many entities lie on it, and sorts by name, so the
    // refusal names the first locked layer in that order.
    std::set<std::string> names;
    for (const auto& entity : entities)
        names.insert(entity->Layer());
    Layers locked;
    for (const std::string& name : names)
        if (auto layer = cx.doc().Layers().Item(name); layer && layer->Lock())
            locked.push_back(std::move(layer));
    return locked;
}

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
