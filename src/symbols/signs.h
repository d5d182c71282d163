// Traffic signs. A post carries views and a view carries signs; their attributes say which is which.
#pragma once

#include "symbols/symbols.h"

namespace vexa {

/// Has the user place a block of the type chosen in the dialog.
void Verkehr_SignSymbol_Create(Symbols& symbols);
/// Has the user pick a post and its views, or a view and its signs, and links them.
void Verkehr_AssignSignsToPost(Context& cx, bool rotateSigns);

} // namespace vexa
