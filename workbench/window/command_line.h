// The command line in the window: what has been said, the prompt, and the field for the answer.
#pragma once

#include "workbench/commands/user.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vexa::workbench {

class CommandLine : public QWidget {
public:
    CommandLine();

    /// The prompt is shown while the transcript has no open line.
    void showTranscript(const Transcript& transcript, std::string_view prompt);
    /// Hands over what has been typed, as the Enter key does.
    void submit();
    void discard();

    std::function<void(std::string)> onLine;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recall(int step);

    QPlainTextEdit* m_history;
    QLabel* m_prompt;
    QLineEdit* m_input;
    std::size_t m_shownLines = 0;
    QStringList m_typed;
    qsizetype m_recalled = 0;
};

} // namespace vexa::workbench
