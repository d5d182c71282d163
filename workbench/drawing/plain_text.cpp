#include "workbench/drawing/plain_text.h"

#include "platform/text.h"

#include <algorithm>

namespace vexa::workbench {
namespace {

std::string withoutFormatting(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            if (text[i] != '{' && text[i] != '}')
                plain += text[i];
            continue;
        }
        const std::string_view code = text.substr(++i, 1);
        if (contains("ACcFfHQSTWp", code)) {
            const std::size_t end = std::min(text.find(';', i), text.size());
            // Flat, a fraction right after a whole number would read as more digits of it.
            if (code == "S" && !plain.empty() && plain.back() >= '0' && plain.back() <= '9')
                plain += ' ';
            if (code == "S")
                plain += replaceAll(replaceAll(text.substr(i + 1, end - i - 1), "^", "/"), "#", "/");
            i = end;
        } else if (!contains("LlOoKk", code)) {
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
