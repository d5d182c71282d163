// Locked layers. A lock keeps the user's hands off; it does not cut a symbol or a profile from its sources.
#pragma once

#include "foundation/scopes.h"

namespace vexa {

/// The locked ones among the layers that these entities lie on, each once.
std::vector<Ref<AcadLayer>> lockedLayersOf(Context& cx, const Entities& entities);

/// Throws `HostError` where one of them lies on a locked layer.
void requireUnlocked(Context& cx, const Entities& entities);
/// The same for the current layer, on which the elements are drawn and tagged.
void requireUnlockedCurrentLayer(Context& cx);

/// Lifts the locks of the layers that these entities lie on.
class LayersUnlocked : AtScopeEnd {
public:
    LayersUnlocked(Context& cx, const Entities& entities);
};

} // namespace vexa
