/*
 * Lets a script operate the program's widgets by name. controlNamed finds a widget in the open
 * modal dialog or else in the top-level windows, and the other functions set, click, check, drag,
 * read or picture it. They work through Qt's own signals and events, so the handlers connected to
 * a widget run as they would for a user. What a widget cannot do is refused with a HostError that
 * names it. Entries of lists and trees are addressed by text, a tree's by the path from its root.
 */
#include "workbench/script/controls.h"

#include "foundation/ui/controls.h"
#include "platform/text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>

namespace vexa::workbench {
namespace {

[[noreturn]] void refuse(const QWidget& control, const std::string& what)
{
    throw HostError(controlName(control) + ' ' + what);
}

// Goes up through all parents, so a control on a page within a page has both brought up.
void bringPageToFront(QWidget& control)
{
    for (QWidget* above = control.parentWidget(); above; above = above->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(above))
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i) == &control || pages->widget(i)->isAncestorOf(&control))
                    pages->setCurrentIndex(i);
    // Delivers waiting layout requests now, so that sizes and positions read right afterwards are
    // those of the page shown.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Reports a loss of focus, whether or not the control had it. A QLineEdit does not signal
// editingFinished on setText, but does so on leaving by the Tab key.
void leave(QWidget& control)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&control, &event);
}

using Items = std::vector<std::pair<std::string, QModelIndex>>;

/// The rows of a list, or the nodes of a tree by their full paths.
void collectItems(const QAbstractItemModel& model, const QModelIndex& parent, const std::string& prefix,
                  Items& items)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        const std::string path = prefix + fromQt(index.data().toString());
        // A node comes before its children: A with the child B gives "A" and "A\B". The indexes
        // hold only until the model changes, so they are collected anew for each step.
        items.emplace_back(path, index);
        collectItems(model, index, path + '\\', items);
    }
}

Items itemsOf(const QAbstractItemView& view)
{
    Items items;
    collectItems(*view.model(), view.rootIndex(), "", items);
    return items;
}

QAbstractItemView& listOrTree(QWidget& control)
{
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    if (!view)
        refuse(control, "is neither a list nor a tree");
    return *view;
}

// The whole path must match exactly. If several entries have the same path, the first is taken.
QModelIndex itemNamed(const QAbstractItemView& view, const std::string& name)
{
    for (const auto& [path, index] : itemsOf(view))
        if (path == name)
            return index;
    refuse(view, "has no entry \"" + name + '"');
}

// A fixed list takes only its own entries. An editable one takes any text, and if that is also an
// entry, the entry is selected first so that the list's index agrees with it.
void choose(QComboBox& list, const std::string& text)
{
    const int entry = list.findText(toQt(text));
    if (entry < 0 && !list.isEditable())
        refuse(list, "has no entry \"" + text + '"');
    if (entry >= 0)
        list.setCurrentIndex(entry);
    if (list.isEditable())
        list.setEditText(toQt(text));
    leave(list);
}

// Qt wants the button that caused the event and the buttons held after it. That is left and left
// for a press, none and left for a move, left and none for a release.
void sendMouse(QWidget& target, QEvent::Type type, QPoint position)
{
    const bool releasing = type == QEvent::MouseButtonRelease;
    QMouseEvent event(type, position, target.mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      releasing ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

QWidget& controlNamed(const std::string& name)
{
    if (name.empty())
        throw HostError("the step needs a control");
    QWidgetList windows = QApplication::topLevelWidgets();
    // Visible windows are searched first, so of two controls with the same name the one on show is
    // found. The partition is stable and otherwise keeps Qt's order.
    std::ranges::stable_partition(windows, &QWidget::isVisible);
    QWidget* modal = QApplication::activeModalWidget();
    // An open modal dialog blocks the other windows for a user, so a control behind it is not
    // found here either.
    if (modal)
        windows = {modal};

    for (QWidget* window : windows)
        if (QWidget* control = controlName(*window) == name ? window : findControl(*window, name))
            return *control;
    throw HostError("there is no control " + name +
                    (modal ? " in the open dialog " + controlName(*modal) : ""));
}

// For steps that act on a control: a disabled one is refused, where Qt's click() would silently do
// nothing.
QWidget& usableControl(const std::string& name)
{
    QWidget& control = controlNamed(name);
    if (!control.isEnabled())
        refuse(control, "is disabled");
    return control;
}

// Tries the kinds of widget in turn. A read-only field fails its condition and, matching none of
// the later ones, ends in the refusal.
void setControl(QWidget& control, const std::string& text)
{
    if (auto* field = qobject_cast<QLineEdit*>(&control); field && !field->isReadOnly()) {
        field->setText(toQt(text));
        leave(*field);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&control); area && !area->isReadOnly()) {
        area->setPlainText(toQt(text));
        leave(*area);
    } else if (auto* list = qobject_cast<QComboBox*>(&control)) {
        choose(*list, text);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        // Makes the entry the current one; its check box, if it has one, is left to checkItem.
        view->setCurrentIndex(itemNamed(*view, text));
    } else if (auto* box = qobject_cast<QAbstractButton*>(&control); box && box->isCheckable()) {
        if (trim(text) != "0" && trim(text) != "1")
            refuse(control, "takes 0 or 1");
        // Clicked only if the state differs, so setting 1 twice leaves the box checked. A click,
        // unlike setChecked, also emits the clicked signal.
        if (box->isChecked() != (trim(text) == "1"))
            box->click();
    } else {
        refuse(control, "cannot be set");
    }
}

void clickControl(QWidget& control)
{
    auto* button = qobject_cast<QAbstractButton*>(&control);
    if (!button)
        refuse(control, "is no button");
    button->click();
}

void checkItem(QWidget& control, const std::string& item)
{
    const QAbstractItemView& view = listOrTree(control);
    const QModelIndex index = itemNamed(view, item);
    // An item without a check box gives an invalid variant for this role, which is how the two are
    // told apart.
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid())
        refuse(control, "has no check boxes");
    // Turns the state over: checked becomes unchecked, and unchecked or partly checked becomes
    // checked.
    view.model()->setData(index, state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                          Qt::CheckStateRole);
}

// Plays a press, a move and a release. Without an item the drag starts at the control's centre,
// with one at the centre of that item.
void dragControl(QWidget& control, const std::string& item)
{
    bringPageToFront(control);
    QWidget* target = &control;
    QPoint position = control.rect().center();
    if (!item.empty()) {
        QAbstractItemView& view = listOrTree(control);
        const QModelIndex index = itemNamed(view, item);
        // Has to come before visualRect, which gives an item's place as currently scrolled. The
        // viewport is the target because that place is in its coordinates and a view gets its
        // mouse events there.
        view.scrollTo(index);
        target = view.viewport();
        position = view.visualRect(index).center();
    }
    sendMouse(*target, QEvent::MouseButtonPress, position);
    // Moves just as far as Qt asks before a movement counts as a drag. With a distance of 10, a
    // press at (50, 20) is followed by a move to (60, 20).
    sendMouse(*target, QEvent::MouseMove, position + QPoint(QApplication::startDragDistance(), 0));
    // This position lies outside the target, so a button pressed above does not take the release
    // for a click.
    sendMouse(*target, QEvent::MouseButtonRelease, {-1, -1});
}

// Gives one line per entry for views and fixed lists, 1 or 0 for checkable buttons, and otherwise
// a single text. An editable list passes over its entries and answers with its current text.
std::vector<std::string> contentsOf(QWidget& control)
{
    std::vector<std::string> lines;
    const auto* list = qobject_cast<QComboBox*>(&control);
    const auto* button = qobject_cast<QAbstractButton*>(&control);
    if (const auto* view = qobject_cast<QAbstractItemView*>(&control)) {
        for (const auto& item : itemsOf(*view))
            lines.push_back(item.first);
    } else if (list && !list->isEditable()) {
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(fromQt(list->itemText(i)));
    } else if (button && button->isCheckable()) {
        lines.emplace_back(button->isChecked() ? "1" : "0");
    } else {
        // A password field displays no more than it would on the screen.
        for (const char* property : {"displayText", "currentText", "plainText", "text", "title"})
            if (const QVariant text = control.property(property); text.isValid())
                return {fromQt(text.toString())};
        // Reached when the widget has none of the properties above. The first one that exists
        // decides, even if its text is empty.
        refuse(control, "has no text");
    }
    return lines;
}

QImage pictureOf(QWidget& control)
{
    // Done first so that the control has been laid out on its page before it is drawn.
    bringPageToFront(control);
    return control.grab().toImage();
}

} // namespace vexa::workbench
