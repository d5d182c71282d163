// The page "Debug": the add-in's notes, and what it makes of a picked object.
#pragma once

#include <QWidget>

#include <string_view>

class QPlainTextEdit;

namespace vexa {

struct Context;

class DebugPage : public QWidget {
public:
    explicit DebugPage(Context& cx);

    /// The newest line stands first.
    void addLine(std::string_view line);

private:
    QPlainTextEdit* m_list = nullptr;
};

} // namespace vexa
