// The rows of a symbol's generated element in the Properties palette. They edit its record, and the event
// hub then rebuilds the symbol from that.
#pragma once

#include "symbols/symbols.h"

namespace vexa {

void VexaSigProps_Activate(Symbols& symbols);

} // namespace vexa
