// Asking for input: from the text that a program has sent while there is some, and then from the user.
#pragma once

#include "workbench/automation/document.h"
#include "workbench/commands/user.h"
#include "workbench/drawing/picking.h"
#include "workbench/lisp/interpreter.h"

#include <deque>

namespace vexa::workbench {

/// Input that a program has typed ahead.
struct Feed {
    std::string_view text;
    std::deque<lisp::Value> values; ///< the arguments of LISP's `command`

    bool empty() const { return text.empty() && values.empty(); }
};

/// How a request for a value ended where it gave none.
enum class NoValue { Enter, Escape, Keyword };

template <class T>
struct Input {
    std::optional<T> value;
    NoValue otherwise = NoValue::Escape;
    std::string keyword;

    bool escaped() const { return !value && otherwise == NoValue::Escape; }
};

struct Prompt {
    std::string_view text;
    std::optional<Point3> base; ///< in world coordinates
    std::string_view keywords;  ///< separated by blanks; their capitals abbreviate them
    bool anyInput = false;      ///< other text counts as a keyword, too
};

class Prompts {
public:
    Prompts(SharedDrawing open, Terminal& terminal, lisp::Interpreter& lisp);

    Input<Point3> point(const Prompt& prompt);
    Input<double> number(const Prompt& prompt);
    Input<double> distance(const Prompt& prompt);
    Input<double> angle(const Prompt& prompt);
    /// Enter gives the empty text, Escape nothing.
    std::optional<std::string> text(std::string_view prompt, bool allowSpaces);
    std::optional<std::string> keyword(const Prompt& prompt);
    /// Null where nothing is picked.
    const Entity* object(std::string_view prompt);
    /// Nothing for Escape.
    std::optional<std::vector<Handle>> selection(const EntityTest& wanted = {});

    /// Runs the work with that input typed ahead, in place of any other.
    void withFeed(Feed feed, const std::function<void(Feed&)>& work);
    /// Takes one input off the feed: a word, a whole line, or a LISP expression's value.
    lisp::Value takeFed(bool wholeLine);
    bool isWaiting() const { return m_waiting; }
    bool echoes() const;

private:
    struct Reply {
        Answer answer;
        bool fed = false;
    };

    Reply ask(std::string_view prompt, const Request& request, bool wholeLine = false);
    /// Asks until `interpret` makes a value of the reply, or it is a keyword, Enter or Escape.
    template <class T, class Interpret>
    Input<T> askFor(const Prompt& prompt, Request::Kind kind, std::string_view complaint,
                    Interpret interpret);
    std::optional<Point3> pointIn(const Reply& reply) const;
    std::optional<std::vector<Handle>> objectsIn(const Reply& reply, const EntityTest& wanted,
                                                 bool many) const;

    SharedDrawing m_open;
    Terminal& m_terminal;
    lisp::Interpreter& m_lisp;
    Feed* m_feed = nullptr;
    bool m_waiting = false;
};

/// Whether the text is for LISP, which also is the one to complain of a stray closing bracket.
bool startsExpression(std::string_view text);
/// What "#HANDLE", "x,y", "x1,y1 x2,y2" or "all" stands for; nothing where the text is none of these.
std::optional<std::vector<Handle>> parseSelection(const Drawing& drawing, std::string_view text,
                                                  const EntityTest& wanted = {});

Ref<AcadUtility> makeUtility(const SharedDrawing& open, Prompts& prompts, Transcript& transcript);

} // namespace vexa::workbench
