// Having the user show a symbol's base elements. Those that are already known are not asked for.
#pragma once

#include "symbols/records.h"
#include "symbols/symbols.h"

namespace vexa {

enum class SecondLine {
    None,
    Picked,
    Offset, ///< a parallel at a width that the user gives
};

std::optional<BaseLines> Sig_PickBaseLines(Symbols& symbols, BaseLines lines, SecondLine second);
Ref<AcadEntity> Sig_PickGuideLine(Context& cx, Ref<AcadEntity> line);
std::optional<BaseLines> Sig_PickAreaBoundaryAndPoint(Context& cx, BaseLines elements,
                                                      const TypeVerkehr_FlaecheConfig& type);

} // namespace vexa
