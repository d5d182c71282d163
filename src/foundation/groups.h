// The groups that hold the add-in's compound objects together.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// A new, empty group named PREFIX$TAG$yyyymmddhhnnss and a digit. Its name is also the application under
/// which the members record their roles. Nothing where all ten names of that second are taken.
Ref<AcadGroup> createStampedGroup(Context& cx, std::string_view prefix, std::string_view tag);

/// Deletes the groups whose names start that way, in any letter case, and that have fewer members.
void Acad_DeleteSmallGroups(Context& cx, std::string_view prefix, std::size_t minimum);

void clearXData(AcadObject& object, std::string_view application);

} // namespace vexa
