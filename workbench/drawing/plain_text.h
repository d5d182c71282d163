// The texts of entities without their formatting codes.
#pragma once

#include <string>
#include <vector>

namespace vexa::workbench {

/// Of a single-line text: "%%d" becomes "°".
std::string plainText(const std::string& text);
/// Of a multi-line text, broken at blanks where a line would get more characters; a width of 0 breaks none.
std::vector<std::string> plainLines(const std::string& text, double charactersPerLine);

} // namespace vexa::workbench
