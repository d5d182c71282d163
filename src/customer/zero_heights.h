// Hiding the heights that were never measured.
#pragma once

namespace vexa {

struct Points;

/// Shows or hides the height attribute of every survey point whose height reads exactly 0.
void IND_QUESSEL_Height0AttributeVisible(Points& points, bool visible);

} // namespace vexa
