/*
 * Shows the transcript with its prompt and collects typed lines for onLine. showTranscript appends
 * what the history has not shown yet, submit remembers a line and hands it over, and recall walks
 * through the remembered ones. The event filter on the field turns keys into calls of submit and
 * recall, which share m_typed and the position m_recalled in it.
 */
#include "workbench/window/command_line.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vexa::workbench {

CommandLine::CommandLine() : m_history(new QPlainTextEdit), m_prompt(new QLabel), m_input(new QLineEdit)
{
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(font().pointSizeF());
    setFont(fixed);
    setFocusProxy(m_input);

    m_history->setReadOnly(true);
    m_history->setMaximumBlockCount(Transcript::keptLines);
    m_history->setFocusPolicy(Qt::ClickFocus);
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setMinimumWidth(1); // a long prompt must not widen the window
    m_input->setMinimumWidth(160);
    m_input->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_prompt);
    row->addWidget(m_input, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(3);
    column->addWidget(m_history);
    column->addLayout(row);
}

void CommandLine::showTranscript(const Transcript& transcript, std::string_view prompt)
{
    const auto& lines = transcript.lastLines();
    // lastLines may hold fewer lines than were added since the last call, hence the cap. With 500
    // shown and 503 counted, the last three are appended.
    const std::size_t fresh = std::min(transcript.lineCount() - m_shownLines, lines.size());
    m_shownLines = transcript.lineCount();
    if (fresh > 0) {
        QStringList added;
        for (std::size_t i = lines.size() - fresh; i < lines.size(); ++i)
            added << QString::fromStdString(lines[i]);
        m_history->appendPlainText(added.join('\n'));
        m_history->moveCursor(QTextCursor::End);
    }
    const std::string& open = transcript.openLine();
    m_prompt->setText(QString::fromStdString(open.empty() ? std::string(prompt) : open).trimmed());
}

void CommandLine::submit()
{
    const QString line = m_input->text();
    // Empty lines and repeats of the line before are handed over too, but not remembered.
    if (!line.isEmpty() && (m_typed.empty() || m_typed.back() != line))
        m_typed << line;
    // Comes after m_typed has grown, because it sets m_recalled to the new size: the next Up key
    // then finds the newest line.
    discard();
    onLine(line.toStdString());
}

void CommandLine::discard()
{
    m_input->clear();
    m_recalled = m_typed.size();
}

bool CommandLine::eventFilter(QObject*, QEvent* event)
{
    // A line edit accepts the ShortcutOverride of Undo and Redo and so keeps these keys from
    // becoming shortcuts. Holding the event back from it prevents that.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    // Undo and redo are meant for the drawing, not for the field.
    if (event->type() == QEvent::ShortcutOverride)
        return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);

    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        submit();
    else if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)
        recall(key.key() == Qt::Key_Up ? -1 : 1);
    else
        return false;
    return true;
}

void CommandLine::recall(int step)
{
    // The size itself is a valid position: value() yields an empty string there, so Down past the
    // newest line empties the field.
    m_recalled = std::clamp<qsizetype>(m_recalled + step, 0, m_typed.size());
    m_input->setText(m_typed.value(m_recalled));
}

} // namespace vexa::workbench
