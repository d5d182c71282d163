// The person at the workbench: a script, or someone before the window.
#pragma once

#include "platform/system.h"
#include "workbench/drawing/tags.h"

#include <deque>
#include <functional>

namespace vexa::workbench {

struct Request {
    enum class Kind { Point, Number, Text, Object, Selection };

    Kind kind = Kind::Text;
    std::optional<Point3> base;   ///< of a rubber band, in world coordinates
    std::vector<Handle> selected; ///< so far, of a selection
};

struct Escape {};

/// A typed line, which is empty for Enter; a shown point; shown objects; or Escape.
using Answer = std::variant<Escape, std::string, Point3, std::vector<Handle>>;

class User {
public:
    virtual ~User() = default;
    /// The prompt is already on the command line.
    virtual Answer ask(const Request& request) = 0;
    virtual BoxAnswer answerBox(std::string_view text, std::string_view title, BoxButtons buttons) = 0;
    /// A path of this machine.
    virtual std::optional<std::string> chooseFile(const FileRequest& request) = 0;
    virtual void dragFile(const std::string& path) = 0;
};

/// The command line as it is read: lines, of which the last is still being written.
class Transcript {
public:
    static constexpr std::size_t keptLines = 2000;

    /// A carriage return starts a new line, except that it overwrites a progress row.
    void write(std::string_view text);
    void writeLine(std::string_view text);
    const std::string& openLine() const { return m_line; }
    /// How many lines have been finished, and the last of them.
    std::size_t lineCount() const { return m_lineCount; }
    const std::deque<std::string>& lastLines() const { return m_lastLines; }

    std::function<void(const std::string&)> onLine;
    /// After every `write`.
    std::function<void()> onChange;

private:
    void finishLine();

    std::string m_line;
    std::deque<std::string> m_lastLines;
    std::size_t m_lineCount = 0;
};

struct Terminal {
    Transcript transcript;
    User* user = nullptr;
};

} // namespace vexa::workbench
