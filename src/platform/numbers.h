// Numbers to text and back. The regional settings are German on every machine; the process locale is
// never asked.
#pragma once

#include "platform/object.h"

namespace vexa {

enum class DecimalMark : char { Comma = ',', Point = '.' };

/// The whole text as a number, blanks around it allowed. There is no digit grouping, so "1.5" is no number
/// with a decimal comma, and never 15.
std::optional<double> parseNumber(std::string_view text, DecimalMark mark = DecimalMark::Comma);
/// The whole text as a number with either decimal mark.
std::optional<double> parseEitherMark(std::string_view text);
/// The number that the text starts with, written with a decimal point; 0 where there is none.
double leadingNumber(std::string_view text);
/// The same with either decimal mark.
double leadingNumberEitherMark(std::string_view text);

/// The nearest whole number, a half going to the even one; nothing where it does not fit.
std::optional<int> toInt16(double value);
std::optional<int> toInt32(double value);

/// The general form: up to 15 significant digits, as in "0,25", "750" and "1E-05".
std::string numberText(double value, DecimalMark mark = DecimalMark::Comma);
/// Exactly that many decimals. The general form is rounded, first to six decimals where fewer are asked for,
/// a half away from zero; there is no "-0".
std::string fixedText(double value, int decimals, DecimalMark mark = DecimalMark::Comma);
/// The shortest text with a decimal point that reads back as the same real, without an exponent.
std::string exactText(double value);

/// A number as it is; a text read with either decimal mark; else nothing.
std::optional<double> numberOf(const Variant& value);
/// `numberOf`, brought to a whole number.
std::optional<int> integerOf(const Variant& value);
/// A text as it is; a number in its general form; else the empty text.
std::string textOf(const Variant& value);

} // namespace vexa
