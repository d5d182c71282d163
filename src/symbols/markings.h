// Road markings: lines along a guide line, and areas filled with a pattern. Without an id, a procedure
// takes the type chosen in the dialog; without a type of that id it does nothing.
#pragma once

#include "symbols/records.h"
#include "symbols/symbols.h"

namespace vexa {

constexpr std::string_view markingLineKind = "VexaVerkehrLinie";
constexpr std::string_view markingAreaKind = "VexaVerkehrFlaeche";
constexpr std::string_view lineTypeList = "COMB_Verkehr_BodenMarkierungen_Linien_Typ";

/// A guide line or a boundary that is not given is asked for.
void Verkehr_LineMarking_Create(Symbols& symbols, const Ref<AcadEntity>& guideLine, std::optional<int> id);
/// Has the user place the block that gives an area's pattern its origin and direction.
void Verkehr_DirectionBlock_Create(Symbols& symbols, std::optional<int> id);
void Verkehr_AreaMarking_Create(Symbols& symbols, std::optional<int> id, const Ref<AcadEntity>& boundary);

/// The type to rebuild a marking with: the stored one, or else type 0. Both throw `HostError` where the
/// marking could not be drawn again.
const TypeVerkehr_LineConfig& lineTypeToRebuild(Symbols& symbols, const BaseLines& lines,
                                                const TypeVexaSigXData& record);
const TypeVerkehr_FlaecheConfig& areaTypeToRebuild(Symbols& symbols, const BaseLines& elements,
                                                   const TypeVexaSigXData& record);

void SigVerkehrLinie_Create(Context& cx, const TypeVerkehr_LineConfig& type, Ref<AcadEntity> guideLine,
                            const std::optional<TypeVexaSigXData>& stored = {});
void SigVerkehrFlaeche_Create(Context& cx, const TypeVerkehr_FlaecheConfig& type, const BaseLines& known,
                              const std::optional<TypeVexaSigXData>& stored = {});

} // namespace vexa
