// Collecting entities in the drawing's named selection sets. Each fill adds, and returns the set's count.
#pragma once

#include "foundation/context.h"

namespace vexa {

enum class SelectFrom { WholeDrawing, Screen };

/// The set of that name, emptied.
Ref<AcadSelectionSet> SelSet_GetOrCreate(Context& cx, std::string_view name);

/// The layers are separated by ";".
std::size_t SelSet_SelectAllOnLayers(AcadSelectionSet& set, std::string_view layers);
std::size_t SelSet_SelectByType(AcadSelectionSet& set, std::string_view type,
                                SelectFrom from = SelectFrom::WholeDrawing);
std::size_t SelSet_SelectByXDataApp(AcadSelectionSet& set, std::string_view application,
                                    SelectFrom from = SelectFrom::WholeDrawing);
/// Zooms to the window first.
std::size_t SelSet_SelectCrossing(Context& cx, AcadSelectionSet& set, std::string_view layer,
                                  std::string_view type, Point3 corner, Point3 opposite);

/// All entities that carry a record of that application, oldest first. No set is left behind.
Entities entitiesWithXData(Context& cx, std::string_view application);

} // namespace vexa
