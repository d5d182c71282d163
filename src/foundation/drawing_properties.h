// What belongs to one drawing rather than to the user: its scale, and its named variables.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// The denominators n of 1:n that a drawing can be given: beyond them the symbols' factors would be no
/// size any more.
constexpr double smallestScale = 1;
constexpr double largestScale = 1e6;
bool isSensibleScale(double scale);
/// The factors by which a size follows the plan's scale (a point symbol's, the line types'): beyond
/// them a symbol would be no size any more.
constexpr double smallestPlanFactor = 0.001;
constexpr double largestPlanFactor = 1000;

/// Sets `DWGProperties` and writes it.
void DWGProps_Set(Context& cx, double scale, std::string_view user);
/// Stamps `DWGProperties` on model space as its "VexaDWG" record.
void DWGProps_Write(Context& cx);
/// Reads that record, where there is a sound one, and has the dialog show the scale.
void DWGProps_Read(Context& cx);
/// Takes the scale from the record where an undo or another program has changed it, and has the dialog show
/// it. It writes nothing, so that what was undone can still be redone.
void DWGProps_Follow(Context& cx);

std::string DwgVar_GetVarLibProgID();
/// Creates the drawing-variable server once, and tells whether there is one.
bool DwgVar_Init(Context& cx);
void DwgVar_Release(Context& cx);
/// The empty value, not the fallback, while there is no server.
Variant DwgVar_Get(Context& cx, std::string_view name, const Variant& fallback);
void DwgVar_Save(Context& cx, std::string_view name, const Variant& value);

} // namespace vexa
