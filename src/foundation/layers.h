// Putting things on the right layer with the right linetype. What the host refuses here is passed over.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// Loads the linetype from the host's standard file where the drawing lacks it.
void Acad_SetLinetype(Context& cx, AcadEntity& entity, std::string_view linetype);
void Acad_SetLinetype(Context& cx, AcadLayer& layer, std::string_view linetype);

struct LayerUse {
    bool makeCurrent = false; ///< unless it is locked
    bool freeze = false;
};

/// Whether the name of a layer or a block may hold this character; no control character is one.
bool Acad_IsNameCharacter(char c);
/// The name of a layer that stands for this text: each character that no layer name may hold becomes "_".
std::string Acad_LayerNameOf(std::string_view text);

/// Makes a missing layer with that colour; thaws and switches on an existing one. Returns the name
/// without the blanks around it, ready for `SetLayer`.
std::string Acad_EnsureLayer(Context& cx, std::string_view name, int color, LayerUse use = {});

struct LayerStyle {
    int color = 7;
    double lineweight = 0; ///< in hundredths of a millimetre
    std::string linetype = "Continuous";
};

/// Makes a missing layer in that style; thaws, switches on and unlocks an existing one.
Ref<AcadLayer> Acad_CreateLayer(Context& cx, std::string_view name, const LayerStyle& style);

} // namespace vexa
