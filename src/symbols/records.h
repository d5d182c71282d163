// How a line symbol is stored. Its base lines form a group; every member records its role under the group's
// name, and every generated element also carries the symbol's parameters, so that any of them can rebuild it.
#pragma once

#include "foundation/context.h"

namespace vexa {

constexpr const char* symbolApplication = "VexaSig";

struct TypeVexaSigXData {
    std::string SigGroupID;
    std::string SigType; ///< one of `symbolKinds`
    int SigTypeOption = 0;
    double SigDist = 0;  ///< on the plan
    int SigSelOrder = 0; ///< 1 and 2 stand for the base lines
    int SigAppVersion = 0;

    bool operator==(const TypeVexaSigXData&) const = default;
};

struct BaseLines {
    Ref<AcadEntity> first;
    Ref<AcadEntity> second; ///< none for a fence and a marking line; of an area, its direction block

    Entities present() const;
};

/// Nothing where no name is free.
Ref<AcadGroup> Sig_CreateGroup(Context& cx, std::string_view prefix, std::string_view tag);
/// Gives the base lines their roles and puts them into the group; the record then names that group.
void Sig_TagBaseLines(const BaseLines& lines, TypeVexaSigXData& record, AcadGroup& group);
/// Makes the entity a generated element of the record's symbol.
void Sig_SetXData(AcadEntity& entity, const TypeVexaSigXData& record);
std::optional<TypeVexaSigXData> Sig_GetXData(const AcadEntity& entity);
bool Sig_IsSignatureElement(const AcadEntity& entity);

/// The entity's role in that group; 0 where it has none.
int roleIn(const AcadEntity& entity, std::string_view groupName);

} // namespace vexa
