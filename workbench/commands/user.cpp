/*
 * Splits written text into finished lines, keeps the latest of them and tells its listeners.
 */
#include "workbench/commands/user.h"

namespace vexa::workbench {

void Transcript::write(std::string_view text)
{
    for (auto end = text.find_first_of("\r\n"); end != text.npos; end = text.find_first_of("\r\n")) {
        m_line += text.substr(0, end);
        // Before a carriage return, a row of only "#" and blanks is dropped: "##\r###\n" leaves
        // just "###". Blank lines are never kept.
        if (m_line.find_first_not_of(text[end] == '\r' ? "# " : " ") != m_line.npos)
            finishLine();
        m_line.clear();
        text.remove_prefix(end + 1);
    }
    m_line += text;
    if (onChange)
        onChange();
}

void Transcript::writeLine(std::string_view text)
{
    write('\r' + std::string(text) + '\n');
}

void Transcript::finishLine()
{
    ++m_lineCount;
    m_lastLines.push_back(m_line);
    if (m_lastLines.size() > keptLines)
        m_lastLines.pop_front();
    if (onLine)
        onLine(m_line);
}

} // namespace vexa::workbench
