/*
 * Splits texts at separators and picks pieces by index, with lastToken counting from the end.
 */
#include "foundation/tokens.h"

#include "platform/text.h"

namespace vexa {

int KVT_STR_TokenUBound(std::string_view text, std::string_view separator)
{
    return static_cast<int>(split(text, separator).size()) - 1;
}

std::string KVT_STR_GetToken(std::string_view text, int index, std::string_view separator)
{
    const auto tokens = split(text, separator);
    if (separator.empty() || index < lastToken || index >= std::ssize(tokens))
        return {};
    return index == lastToken ? tokens.back() : tokens[index];
}

std::string KVT_STR_GetTokensFrom(std::string_view text, int index, std::string_view open,
                                  std::string_view close, bool openEnd)
{
    const auto tokens = split(text, open);
    if (index < lastToken || index + 1 >= std::ssize(tokens))
        return {};
    // Without openEnd there must be at least index + 1 closings in the whole text.
    if (!openEnd && index + 1 > KVT_STR_TokenUBound(text, close))
        return {};

    // Later openings are joined back in, since the rest may contain them. Index 0 of "a(b)c(d)"
    // with "(" and ")" leaves "b)c(d)", cut at the first closing to "b".
    const std::string rest =
        index == lastToken ? tokens.back() : join({tokens.begin() + index + 1, tokens.end()}, open);
    const auto end = rest.find(close);
    return end == rest.npos && !openEnd ? "" : rest.substr(0, end);
}

} // namespace vexa
