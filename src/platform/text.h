// Text as the add-in and its host both see it: UTF-8 inside, Windows-1252 in files, umlauts included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// Upper-cases the letters of Windows-1252; "ß" stays.
std::string toUpper(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool contains(std::string_view text, std::string_view part);

/// Without the blanks at both ends. Tabs stay.
std::string trim(std::string_view text);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
/// The parts between the separators, empty ones too; always at least one.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);

/// Matches a whole text, letter case included: "*" is any run of characters, "?" one character,
/// "#" a digit, "[a-z]" one of a list and "[!a-z]" none of it.
bool like(std::string_view text, std::string_view pattern);

bool isAscii(std::string_view text);

/// One element for each character. A byte that is no UTF-8 is read as Windows-1252.
std::u32string toCharacters(std::string_view text);
std::string toUtf8(std::u32string_view characters);
std::size_t characterCount(std::string_view text);

/// Every byte has a character, so that any file survives being read and written.
std::string fromWindows1252(std::string_view bytes);
/// A character that the code page lacks becomes "?".
std::string toWindows1252(std::string_view text);

enum class TextEncoding { Windows1252, Utf8 };

/// UTF-8 where the bytes are valid UTF-8 and hold more than ASCII, as today's editors write; else the
/// code page of older files, in which any bytes are text.
TextEncoding encodingOf(std::string_view bytes);

} // namespace vexa
