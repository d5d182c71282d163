/*
 * Fills the palette in two passes, first obtaining the components, then activating them.
 */
#include "foundation/palette_rows.h"

#include "foundation/configuration.h"

namespace vexa {

void PaletteRows::activate(Context& cx, std::vector<PaletteRow> rows)
{
    // A failed request returns while nothing is activated yet, so the palette and m_rows stay as
    // they were.
    std::vector<Ref<OpmProperty>> properties;
    while (properties.size() < rows.size()) {
        properties.push_back(cx.GetInterfaceObject<OpmProperty>(Config_GetOpmPropertyProgID()));
        if (!properties.back())
            return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        properties[i]->Activate(std::move(rows[i]));
        m_rows.push_back(properties[i]);
    }
}

} // namespace vexa
