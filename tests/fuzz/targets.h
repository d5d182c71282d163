// One function for each kind of outside input. It may refuse the bytes; whatever it throws is a fault.
#pragma once

#include <string_view>

namespace vexa::test::fuzz {

/// A drawing that opens can be picked from and saved, and the saved file opens again.
void dxf(std::string_view bytes);
void lisp(std::string_view bytes);
/// Runs in a scratch folder. Scripts that could name a file outside it are passed over.
void script(std::string_view bytes);
/// Imports the bytes in one of the starter formats, and exports what came of them.
void points(std::string_view bytes);
/// Gives the bytes to the reader of each file that users edit.
void config(std::string_view bytes);

} // namespace vexa::test::fuzz
