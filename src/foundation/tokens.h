// Pieces of a text between separators, numbered from 0.
#pragma once

#include <string>
#include <string_view>

namespace vexa {

/// As an index: the last token.
constexpr int lastToken = -1;

/// The number of the last token.
int KVT_STR_TokenUBound(std::string_view text, std::string_view separator);
/// Empty where there is no such token.
std::string KVT_STR_GetToken(std::string_view text, int index, std::string_view separator);
/// The text after the opening of that number, up to the next closing. Where the closing is missing it is
/// empty, or with `openEnd` the whole rest.
std::string KVT_STR_GetTokensFrom(std::string_view text, int index, std::string_view open,
                                  std::string_view close, bool openEnd = false);

} // namespace vexa
