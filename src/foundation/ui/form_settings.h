// What a form remembers from one start to the next: its marked controls and its position.
#pragma once

#include <string_view>

class QWidget;

namespace vexa {

struct Context;

/// Both take the controls whose tag contains "RegSave", under the form's name and their own, and never fail.
/// A list goes by its position; one that is still empty is not restored.
void KVT_FORM_LoadRegSaveControls(Context& cx, QWidget& form);
void KVT_FORM_SaveRegSaveControls(Context& cx, const QWidget& form);

/// The settings are NAME_X and NAME_Y. An edge that would lie off the screen goes to the host window's.
void restoreFormPosition(Context& cx, QWidget& form, std::string_view name);
void saveFormPosition(Context& cx, const QWidget& form, std::string_view name);

} // namespace vexa
