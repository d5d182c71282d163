// The kinds of field on the configuration pages: the keys each takes, and its check when the user leaves it.
#pragma once

#include "foundation/ui/controls.h"

namespace vexa {

/// The field cannot be left empty.
void layerNameField(Context& cx, QLineEdit* field);
/// A number outside 0 to `highest` becomes 0.
void colorField(Context& cx, QLineEdit* field, int highest);
/// The field cannot be left at 0; `accepted` follows where it holds another number.
void nonZeroField(Context& cx, QLineEdit* field, Handler accepted = {});
/// Also makes the distance, with the first variant, the drawing's current one for that kind of line symbol.
void symbolDistanceField(Context& cx, QLineEdit* field, const std::string& kind);
/// A distance that the terrain package cannot work with gets a hint.
void contourDistanceField(Context& cx, QLineEdit* field);
/// The field cannot be left with a code that the catalogue lacks.
void pointCodeField(Context& cx, QLineEdit* field);
/// Of what was typed, the last character stays.
void separatorField(Context& cx, QLineEdit* field);
/// The button lets the user choose the field's folder.
void folderField(Context& cx, QLineEdit* field, QAbstractButton* button);
/// The two fields are switched off while the box is ticked.
void activeLayerBox(Context& cx, QAbstractButton* box, QLineEdit* layer, QLineEdit* color);

} // namespace vexa
