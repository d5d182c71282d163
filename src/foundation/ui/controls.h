// Qt widgets as the add-in's controls: their names, their tags and their events.
//
// A member of a control array has its index at the end of its object name: `CMD_Start(3)` is "CMD_Start_3".
// A control's tag is its dynamic property "Tag". Handlers are connected through the functions here, which
// let no exception through to Qt, and are not called once the main dialog is on its way out.
#pragma once

#include "foundation/context.h"

#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace vexa {

QString toQt(std::string_view text);
std::string fromQt(const QString& text);

/// Its name as people write it: "CMD_Start(3)".
std::string controlName(const QObject& control);
/// The control of that name in a form, or null.
QWidget* findControl(const QWidget& form, std::string_view name);
/// What a field holds, a list shows or a button says.
QString controlText(const QWidget& control);
/// In any letter case.
bool tagContains(const QObject& control, std::string_view word);
/// A field as its user finds it: „its label“ (its pages › its frame). Its name where it has no label.
std::string describeField(const QWidget& field);

using Handler = std::function<void()>;

/// Runs a handler. What it fails with is said on the command line.
void runHandler(Context& cx, const Handler& handler);

void onClick(Context& cx, QAbstractButton* button, Handler handler);
/// The usual button: once the host is idle, the dialog steps aside for as long as the handler runs.
void onDrawingCommand(Context& cx, QAbstractButton* button, Handler handler);
/// These three also follow a change made by the program.
void onToggle(Context& cx, QAbstractButton* box, Handler handler);
void onSelect(Context& cx, QComboBox* list, Handler handler);
void onChange(Context& cx, QLineEdit* field, Handler handler);
/// The focus has gone to another control; going to another window does not count.
void onLostFocus(Context& cx, QWidget* control, Handler handler);
/// For such a handler: the focus comes back to the control once it has arrived at the other one.
void returnFocus(QWidget* control);
void onLeftButtonDown(Context& cx, QWidget* control, Handler handler);
void onDoubleClick(Context& cx, QWidget* control, Handler handler);

constexpr std::string_view digitKeys = "0123456789";
constexpr std::string_view numberKeys = "0123456789,";
constexpr std::string_view pointNumberKeys = "0123456789,.";
constexpr std::string_view signedPointNumberKeys = "0123456789,.-";

/// Lets only these characters be typed into a field or an editable list. Into a number, which is what the
/// characters make where they begin with the digits, it lets no second decimal mark, and a sign only at the
/// start. Pasted text is not filtered.
void filterKeys(QWidget* control, std::string_view allowed);

} // namespace vexa
