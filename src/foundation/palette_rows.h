// The rows that one part of the add-in has put into the Properties palette.
#pragma once

#include "foundation/context.h"
#include "platform/palette.h"

namespace vexa {

/// Its rows leave the palette with it.
class PaletteRows {
public:
    /// Adds all of the rows, in their order, or, where the host has no row component, none.
    void activate(Context& cx, std::vector<PaletteRow> rows);
    void remove() { m_rows.clear(); }

private:
    std::vector<Ref<OpmProperty>> m_rows;
};

} // namespace vexa
