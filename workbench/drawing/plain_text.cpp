/*
 * Turns annotation strings with inline codes into text that can be shown as it is. A multi-line
 * text first loses its backslash codes and braces, then gets the same replacement of percent codes
 * as a single-line text, and is only then split and wrapped, so widths are measured on the
 * characters that remain.
 */
#include "workbench/drawing/plain_text.h"

#include "platform/text.h"

#include <algorithm>

namespace vexa::workbench {
namespace {

/// Digits and signs raised or lowered where Unicode has them; any other character stays as it is.
std::string shifted(std::string_view text, bool raised)
{
    // Both rows follow the order of shiftable, because the position found there picks the glyph.
    static constexpr const char* above[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹", "⁺", "⁻"};
    static constexpr const char* below[] = {"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉", "₊", "₋"};
    constexpr std::string_view shiftable = "0123456789+-";
    std::string result;
    for (const char character : text) {
        const std::size_t index = shiftable.find(character);
        result += index == std::string_view::npos ? std::string(1, character)
                                                  : std::string(raised ? above[index] : below[index]);
    }
    return result;
}

/// A stack with an empty lower half is an exponent, one with an empty upper half an index; else a fraction.
std::string stacked(std::string_view stack, std::string_view before)
{
    // Also true where there is no separator, as both searches then give npos; the tests for '^'
    // fail in that case. "2^" gives "²", "^2" gives "₂" and "1#2" ends as "1/2".
    const bool oneSeparator = stack.find_first_of("^/#") == stack.find_last_of("^/#");
    if (oneSeparator && stack.size() > 1 && stack.ends_with('^'))
        return shifted(stack.substr(0, stack.size() - 1), true);
    if (oneSeparator && stack.size() > 1 && stack.starts_with('^'))
        return shifted(stack.substr(1), false);
    // Flat, a fraction right after a whole number would read as more digits of it.
    const bool afterDigit = !before.empty() && before.back() >= '0' && before.back() <= '9';
    return (afterDigit ? " " : "") + replaceAll(replaceAll(stack, "^", "/"), "#", "/");
}

std::string withoutFormatting(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no code after it and stays as text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            if (text[i] != '{' && text[i] != '}')
                plain += text[i];
            continue;
        }
        const std::string_view code = text.substr(++i, 1);
        if (contains("ACcFfHQSTWp", code)) {
            // Without a closing semicolon the argument runs to the end of the text, and the loop
            // ends there.
            const std::size_t end = std::min(text.find(';', i), text.size());
            if (code == "S")
                plain += stacked(text.substr(i + 1, end - i - 1), plain);
            i = end;
        } else if (!contains("LlOoKk", code)) {
            // A code not listed stands for its own character, which is how an escaped brace
            // survives.
            plain += contains("PNX", code) ? "\n" : code == "~" ? " " : code;
        }
    }
    return plain;
}

} // namespace

std::string plainText(const std::string& text)
{
    static constexpr std::pair<const char*, const char*> codes[] = {{"%%d", "°"}, {"%%c", "Ø"}, {"%%p", "±"},
                                                                    {"%%u", ""},  {"%%o", ""},  {"%%%", "%"}};
    std::string plain = replaceAll(text, "^I", " ");
    for (const auto& [code, character] : codes)
        if (contains(plain, "%%"))
            plain = replaceAll(replaceAll(plain, code, character), toUpper(code), character);
    return plain;
}

std::vector<std::string> plainLines(const std::string& text, double charactersPerLine)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph :
         split(plainText(withoutFormatting(replaceAll(text, "^J", "\\P"))), "\n")) {
        lines.emplace_back();
        for (const std::string& word : split(paragraph, " ")) {
            // The blank between is not counted, and a line may run over by 15 percent: at a width
            // of 10, a total of 11 still fits and 12 starts a new line. A word that is too long
            // stays whole.
            const auto length = static_cast<double>(characterCount(lines.back()) + characterCount(word));
            if (lines.back().empty())
                lines.back() = word;
            else if (charactersPerLine > 0 && length > charactersPerLine * 1.15)
                lines.push_back(word);
            else
                lines.back() += ' ' + word;
        }
    }
    return lines;
}

} // namespace vexa::workbench
