/*
 * Turns text into LISP values by recursive descent. Each function takes what it has read off the
 * front of the caller's view, so read can be called repeatedly to go through a text. readNested
 * decides by the first character and calls itself for quotes and, through readList, for lists; the
 * depth passed along bounds that recursion. Text that ends too early is a HostError.
 */
#include "workbench/lisp/interpreter.h"

#include "platform/numbers.h"

namespace vexa::workbench::lisp {
namespace {

/// Skips blanks and comments; there must be more.
char peek(std::string_view& text)
{
    // A comment goes up to its line end, which the next pass skips as a blank. Without a line end,
    // find_first_of gives npos and min cuts it to the rest of the text.
    while (!text.empty() && (static_cast<unsigned char>(text.front()) <= ' ' || text.front() == ';'))
        text.remove_prefix(text.front() == ';' ? std::min(text.find_first_of("\r\n"), text.size()) : 1);
    if (text.empty())
        throw HostError("Unvollständiger Ausdruck: es fehlt eine schließende Klammer");
    return text.front();
}

Value readString(std::string_view& text)
{
    std::string characters;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '"') {
            text.remove_prefix(i + 1);
            return String(std::move(characters));
        }
        const bool escaped = text[i] == '\\' && i + 1 < text.size();
        const char c = text[escaped ? ++i : i];
        // An escaped character without a meaning of its own stands for itself, which covers \" and
        // \\.
        characters += !escaped ? c : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    throw HostError("Unvollständiger Ausdruck: es fehlt ein Anführungszeichen");
}

std::string_view wordAt(std::string_view text)
{
    // The search starts at 1, so a word from a text that is not empty has at least one character
    // and reading moves on.
    return text.substr(0, text.find_first_of(" \t\r\n()\"';", 1));
}

} // namespace

Value Interpreter::read(std::string_view& text)
{
    return readNested(text, 0);
}

Value Interpreter::readNested(std::string_view& text, int depth)
{
    if (depth > deepestNesting)
        throw HostError("Ausdruck zu tief verschachtelt");
    const char first = peek(text);
    if (first == ')')
        throw HostError("Überzählige schließende Klammer");
    if (first == '"')
        return readString(text);
    if (first == '(')
        return readList(text, depth);
    if (first == '\'') {
        text.remove_prefix(1);
        const Value quoted = readNested(text, depth + 1);
        // 'x becomes (QUOTE x), the same list as when it is written out.
        return makeList({&symbol("QUOTE"), quoted});
    }

    const std::string_view word = wordAt(text);
    text.remove_prefix(word.size());
    if (const auto number = parseNumber(word, DecimalMark::Point)) {
        // "3" becomes an integer, "3.0" and "3e2" become reals. A whole number for which toInt32
        // gives nothing stays a real.
        const auto whole = word.find_first_of(".eE") == word.npos ? toInt32(*number) : std::nullopt;
        return whole ? Value(*whole) : Value(*number);
    }
    Symbol& named = symbol(word);
    return named.name == "NIL" ? Value() : Value(&named);
}

Value Interpreter::readList(std::string_view& text, int depth)
{
    std::vector<Value> items;
    bool dotted = false;
    text.remove_prefix(1);
    while (peek(text) != ')') {
        // Just one item may follow the dot. (a . b) is read as the items a and b with the mark
        // set; in (a . b c) the c is refused here.
        if (dotted)
            throw HostError("Fehlerhaftes Punktpaar");
        // Only a dot standing alone after at least one item makes a pair; the one in .5 is part of
        // a longer word.
        dotted = wordAt(text) == "." && !items.empty();
        text.remove_prefix(dotted ? 1 : 0);
        items.push_back(readNested(text, depth + 1));
    }
    text.remove_prefix(1);
    return makeList(std::move(items), dotted);
}

} // namespace vexa::workbench::lisp
