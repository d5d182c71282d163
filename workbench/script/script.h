// A script as the user: its steps work the workbench, and its answers meet the prompts.
#pragma once

#include "workbench/app/workbench.h"

#include <deque>

class QWidget;

namespace vexa::workbench {

/// Says "FILE:LINE: what is wrong".
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Script : public User {
public:
    /// Makes these the lines that are still to come.
    void load(std::string_view text, std::string name);
    /// Works through them, and throws `ScriptError` at the first that fails.
    void run(Workbench& workbench);

    Answer ask(const Request& request) override;
    BoxAnswer answerBox(std::string_view text, std::string_view title, BoxButtons buttons) override;
    std::optional<std::string> chooseFile(const FileRequest& request) override;
    void dragFile(const std::string& path) override { m_dragged = path; }

private:
    struct Line {
        int number = 0;
        std::string text;
    };

    /// Until the script ends or fails, or that modal dialog closes.
    void runSteps(Workbench& workbench, QWidget* modal);
    void runStep(Workbench& workbench, const Line& line, QWidget* modal);
    void perform(Workbench& workbench, const std::string& step, const std::string& rest);
    void drag(Workbench& workbench, const std::string& control, const std::string& item);
    void screenshot(Workbench& workbench, const std::string& what, const std::string& path) const;
    std::optional<Line> nextAnswer() const;
    /// Nothing for Escape, and where the next line is no answer.
    std::optional<Line> takeAnswer();
    void fail(int line, const std::string& what);

    std::string m_name;
    std::deque<Line> m_lines;
    std::optional<std::string> m_failure;
    std::optional<std::string> m_dragged;
};

} // namespace vexa::workbench
