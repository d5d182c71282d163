// Evaluating AutoLISP in the drawing, and writing values into its text.
#pragma once

#include "foundation/context.h"

namespace vexa {

/// Obtains the Visual LISP object. Once that has failed it is not tried again.
bool KVT_VLLisp_Init(Context& cx);
void KVT_VLLisp_Release(Context& cx);

/// The value of the text's first expression; the empty value on any failure.
Variant Acad_EvalLisp(Context& cx, std::string_view text);
/// The numbers in the text that an expression gives, separated by ";"; none on any failure.
std::vector<double> evalNumbers(Context& cx, std::string_view text);

/// A number as LISP and the command line read it.
std::string lispNumber(double value);
/// A string literal, quotes included, that no text can break out of.
std::string lispString(std::string_view text);

} // namespace vexa
