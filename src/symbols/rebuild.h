// Dissolving line symbols, and drawing them again from their records.
#pragma once

#include "symbols/symbols.h"

namespace vexa {

enum class Generated { Keep, Erase };

/// Has the user pick a member of exactly one symbol. Its base lines become plain entities again.
void Sig_Explode(Context& cx, Generated generated);

/// Rebuilds every symbol that the entity belongs to; without one, the user picks it. A symbol that could
/// not be drawn again stays as it is, and the command line says why.
void Sig_Update(Symbols& symbols, Ref<AcadEntity> entity);
/// Every symbol of the drawing once, for a new scale.
void Sig_UpdateAll(Symbols& symbols);
/// Deletes the symbols' groups that hold fewer than two members. The symbols live on in their records.
void purgeSymbolGroups(Context& cx);

} // namespace vexa
