/*
 * Connects Qt widgets to argument-free handlers, limits what can be typed, and finds words for a
 * field that a user would recognise. Signals go through connectHandler and raw events through an
 * EventWatch filter; handlers from both end in runHandler, which checks that the main dialog is
 * there and reports failures. onLostFocus and returnFocus belong together: the second uses a focus
 * reason that the first ignores. describeField climbs the parent widgets for pages and frame, then
 * the layouts for a label.
 */
#include "foundation/ui/controls.h"

#include "foundation/command_line.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>

#include <algorithm>

namespace vexa {
namespace {

/// Shows a control's events of one type to a function, which swallows one by returning true.
class EventWatch : public QObject {
public:
    using Function = std::function<bool(const QEvent&)>;

    // The control becomes the parent and deletes the watch with itself, which is why callers can
    // use `new` and keep no pointer.
    EventWatch(QWidget* control, QEvent::Type type, Function function)
        : QObject(control), m_type(type), m_function(std::move(function))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // A handler's message box moves the focus again.
        if (event->type() != m_type || m_running)
            return false;
        // Reset on leaving, also by an exception; otherwise the watch would stay deaf from then
        // on.
        const QScopedValueRollback running(m_running, true);
        return m_function(*event);
    }

private:
    QEvent::Type m_type;
    Function m_function;
    bool m_running = false;
};

template <class Control, class Signal>
void connectHandler(Context& cx, Control* control, Signal signal, Handler handler)
{
    // The control is also the context object, so the connection ends with it. The lambda takes no
    // parameters, which makes Qt drop the signal's arguments.
    QObject::connect(control, signal, control,
                     [&cx, handler = std::move(handler)] { runHandler(cx, handler); });
}

void onLeftButton(Context& cx, QWidget* control, QEvent::Type type, Handler handler)
{
    // As with a button, what was typed last is applied first.
    if (control->focusPolicy() == Qt::NoFocus)
        control->setFocusPolicy(Qt::ClickFocus);
    new EventWatch(control, type, [&cx, handler = std::move(handler)](const QEvent& event) {
        const bool left = static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
        if (left)
            runHandler(cx, handler);
        // A left click is swallowed after the handler has run, so the control does not process it
        // itself; other buttons pass through.
        return left;
    });
}

/// What a typed character leaves of a field's text, and where it goes.
std::pair<QString, int> typingPlace(const QWidget& control)
{
    const auto* field = qobject_cast<const QLineEdit*>(&control);
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        field = list->lineEdit();
    // Covers a list that is not editable, whose lineEdit() is null, and other widgets: the
    // character is taken to go at the end.
    if (!field)
        return {controlText(control), static_cast<int>(controlText(control).size())};
    if (!field->hasSelectedText())
        return {field->text(), field->cursorPosition()};
    // Typing replaces the selection. With "2," selected in "12,5" the result is "15" and position
    // 1.
    return {QString(field->text()).remove(field->selectionStart(), field->selectedText().size()),
            field->selectionStart()};
}

/// A number has one decimal mark, whichever, and a sign only in front.
bool keepsANumber(const QWidget& control, const QString& key)
{
    const auto [rest, at] = typingPlace(control);
    const auto isMark = [](QChar character) { return character == ',' || character == '.'; };
    // Nothing may go in front of an existing sign. If the sign itself is selected, `rest` no
    // longer contains it and typing is allowed.
    if (at == 0 && rest.startsWith('-'))
        return false;
    if (key == "-")
        return at == 0;
    // Either mark blocks the other: "3,4" accepts neither a further comma nor a point. `key` must
    // not be empty, which filterKeys has checked.
    return !isMark(key.front()) || std::ranges::none_of(rest, isMark);
}

/// A caption as a sentence may quote it: without its accelerator and its colon.
QString captionText(QString text)
{
    text.remove('&');
    text = text.trimmed();
    if (text.endsWith(':'))
        text.chop(1);
    // Trimmed a second time for a blank before the colon: "&Breite :" becomes "Breite".
    return text.trimmed();
}

// Empty for a null item, as an unoccupied grid cell gives, and for anything but a QLabel; the
// searches below then simply go on.
QString labelText(const QLayoutItem* item)
{
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? captionText(label->text()) : QString();
}

struct LayoutPlace {
    QLayout* layout = nullptr;
    int index = 0;
};

/// The layout, at or below this one, that holds the widget or layout itself.
std::optional<LayoutPlace> placeOf(QLayout& layout, const QObject& target)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &target || item->layout() == &target)
            return LayoutPlace{&layout, i};
        if (item->layout())
            if (const auto place = placeOf(*item->layout(), target))
                return place;
    }
    return {};
}

/// In a grid, the nearest label to the left and the column's heading; in a row, the nearest label before.
QString labelInPlace(const LayoutPlace& place)
{
    // A field at row 2, column 1, with "Höhe" at its left and "Punkt" at the top of its column,
    // gives "Höhe, Punkt". In row 0 no heading is looked for, since the field stands in the
    // heading row itself.
    if (auto* grid = qobject_cast<QGridLayout*>(place.layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(place.index, &row, &column, &rows, &columns);
        QStringList parts;
        for (int left = column - 1; left >= 0 && parts.isEmpty(); --left)
            if (const QString text = labelText(grid->itemAtPosition(row, left)); !text.isEmpty())
                parts << text;
        if (const QString heading = row > 0 ? labelText(grid->itemAtPosition(0, column)) : QString();
            !heading.isEmpty())
            parts << heading;
        return parts.join(", ");
    }
    if (qobject_cast<QBoxLayout*>(place.layout))
        for (int before = place.index - 1; before >= 0; --before)
            if (const QString text = labelText(place.layout->itemAt(before)); !text.isEmpty())
                return text;
    return {};
}

QString labelOf(const QWidget& field)
{
    // Buttons, check boxes and radio buttons carry their own caption, so no layout is searched.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&field))
        return captionText(button->text());
    QLayout* outer = field.parentWidget() ? field.parentWidget()->layout() : nullptr;
    const QObject* target = &field;
    while (outer) {
        const auto place = placeOf(*outer, *target);
        if (!place)
            break;
        if (const QString label = labelInPlace(*place); !label.isEmpty())
            return label;
        // With no label beside the field, its layout becomes the target and is looked for one
        // level further out. The loop ends once the target is the parent's top layout, which
        // placeOf cannot find inside itself.
        target = place->layout;
    }
    return {};
}

} // namespace

std::string describeField(const QWidget& field)
{
    QStringList where;
    for (const QWidget* inner = &field; inner->parentWidget(); inner = inner->parentWidget()) {
        const QWidget* outer = inner->parentWidget();
        // Just the innermost frame is taken, and none once a page or frame has been noted.
        if (const auto* frame = qobject_cast<const QGroupBox*>(outer); frame && where.isEmpty())
            where << captionText(frame->title());
        // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
        // grandparent.
        const auto* tabs = qobject_cast<const QStackedWidget*>(outer) && outer->parentWidget()
                               ? qobject_cast<const QTabWidget*>(outer->parentWidget())
                               : nullptr;
        // Prepending puts outer pages first: field "Breite" in frame "Maße" on page "Straße" reads
        // „Breite“ (Straße › Maße).
        if (tabs && tabs->indexOf(inner) >= 0)
            where.prepend(captionText(tabs->tabText(tabs->indexOf(inner))));
    }
    const QString label = labelOf(field);
    if (label.isEmpty())
        return controlName(field);
    return fromQt(QString("„%1“ (%2)").arg(label, where.join(" › ")));
}

QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), std::ssize(text));
}

std::string fromQt(const QString& text)
{
    return text.toStdString();
}

std::string controlName(const QObject& control)
{
    std::string name = fromQt(control.objectName());
    const auto last = name.find_last_not_of(digitKeys);
    // Needs an underscore directly before trailing digits, so "CMD2" and "CMD_" stay as they are,
    // as does a name made of digits alone.
    if (last != name.npos && last + 1 < name.size() && name[last] == '_') {
        name[last] = '(';
        name += ')';
    }
    return name;
}

QWidget* findControl(const QWidget& form, std::string_view name)
{
    // Turns "CMD_Start(3)" back into the object name "CMD_Start_3"; a name without brackets is
    // searched for unchanged.
    return name.empty() ? nullptr : form.findChild<QWidget*>(toQt(name).replace('(', '_').remove(')'));
}

QString controlText(const QWidget& control)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        return field->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->currentText();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&control))
        return lines->toPlainText();
    // A widget without a "text" property gives an empty string.
    return control.property("text").toString();
}

bool tagContains(const QObject& control, std::string_view word)
{
    return control.property("Tag").toString().contains(toQt(word), Qt::CaseInsensitive);
}

void runHandler(Context& cx, const Handler& handler)
{
    // Checked at the time of the call, because signals can still arrive while the dialog is being
    // taken down.
    if (!cx.MainForm)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        // Reporting may itself be refused by the host, and that must not escape into Qt's event
        // loop.
        attempt([&] { closingMessage(cx, error.what()); });
    }
}

void onClick(Context& cx, QAbstractButton* button, Handler handler)
{
    // A picture button, too, takes the focus, so that what was typed last is applied before it works.
    button->setFocusPolicy(Qt::StrongFocus);
    connectHandler(cx, button, &QAbstractButton::clicked, std::move(handler));
}

void onDrawingCommand(Context& cx, QAbstractButton* button, Handler handler)
{
    onClick(cx, button, [&cx, handler = std::move(handler)] {
        if (Acad_IsBusy(cx))
            return;
        // Should the handler throw, this scope ends before runHandler catches the exception, so
        // the dialog is shown again before the failure is reported.
        const DialogHidden hidden(cx);
        handler();
    });
}

void onToggle(Context& cx, QAbstractButton* box, Handler handler)
{
    connectHandler(cx, box, &QAbstractButton::toggled, std::move(handler));
}

void onSelect(Context& cx, QComboBox* list, Handler handler)
{
    connectHandler(cx, list, &QComboBox::currentIndexChanged, std::move(handler));
}

void onChange(Context& cx, QLineEdit* field, Handler handler)
{
    connectHandler(cx, field, &QLineEdit::textChanged, std::move(handler));
}

void onLostFocus(Context& cx, QWidget* control, Handler handler)
{
    new EventWatch(control, QEvent::FocusOut, [&cx, handler = std::move(handler)](const QEvent& event) {
        const auto reason = static_cast<const QFocusEvent&>(event).reason();
        // Skips the switch to another window, the opening of a popup such as a context menu, and
        // the focus changes made by returnFocus.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            runHandler(cx, handler);
        // Lets the control process its own loss of focus.
        return false;
    });
}

void returnFocus(QWidget* control)
{
    // With this reason the other control is not checked in its turn: two bad fields would never let go.
    const auto takeFocus = [control] {
        // Tested when the queued call runs, by which time the control's page may have been hidden.
        if (control->isVisible())
            control->setFocus(Qt::ActiveWindowFocusReason);
    };
    // Queued so that the focus change in progress finishes first; taking the focus at once would
    // be overridden by it. With the control as context, the call is dropped if the control is
    // deleted meanwhile.
    QMetaObject::invokeMethod(control, takeFocus, Qt::QueuedConnection);
}

void onLeftButtonDown(Context& cx, QWidget* control, Handler handler)
{
    onLeftButton(cx, control, QEvent::MouseButtonPress, std::move(handler));
}

void onDoubleClick(Context& cx, QWidget* control, Handler handler)
{
    onLeftButton(cx, control, QEvent::MouseButtonDblClick, std::move(handler));
}

void filterKeys(QWidget* control, std::string_view allowed)
{
    // The number rules depend on the list beginning with all ten digits in order; a list that
    // starts otherwise is a plain character filter.
    const bool number = allowed.starts_with(digitKeys);
    new EventWatch(control, QEvent::KeyPress, [control, number, keys = toQt(allowed)](const QEvent& event) {
        const QString key = static_cast<const QKeyEvent&>(event).text();
        // Backspace, arrow keys and shortcuts have no text or an unprintable one and must get
        // through, or the field could not be edited.
        if (key.isEmpty() || !key.front().isPrint())
            return false;
        // True swallows the key. With pointNumberKeys a point typed into "3,4" is in the list, yet
        // keepsANumber refuses it.
        return !keys.contains(key) || (number && !keepsANumber(*control, key));
    });
}

} // namespace vexa
