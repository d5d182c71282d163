// Working the add-in's real controls as a script asks. What cannot be done is a `HostError`.
#pragma once

#include <string>
#include <vector>

class QImage;
class QWidget;

namespace vexa::workbench {

/// A dialog or a control by its name: in the modal dialog if one is open, else in any.
QWidget& controlNamed(const std::string& name);
/// The same, but it must be enabled.
QWidget& usableControl(const std::string& name);

void setControl(QWidget& control, const std::string& text);
void clickControl(QWidget& control);
void checkItem(QWidget& control, const std::string& item);
/// Presses the mouse button on the control, or on an item of it, moves it, and lets go elsewhere.
void dragControl(QWidget& control, const std::string& item);
std::vector<std::string> contentsOf(QWidget& control);
QImage pictureOf(QWidget& control);

} // namespace vexa::workbench
