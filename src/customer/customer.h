// The functions written for single customers: which of them the list files offer, and starting one.
#pragma once

#include "customer/line_codes.h"

namespace vexa {

/// One letter for each combo of the page "Individuell", in their order.
constexpr std::string_view functionTypes = "PLGS";

struct TypeIndividualFunction {
    std::string IndFuncType;
    std::optional<int> IndFuncComboIndex; ///< nothing for an unknown type
    int IndFuncComboListIndex = 0;
    std::string IndFuncName;
    std::string IndFuncText; ///< what the combo shows
};

struct Customer {
    Context& cx;
    Points& points;
    std::vector<TypeIndividualFunction> IndFunctions;
};

/// Reads the folder's ".VUF" files, and gives each function its place in a combo.
void IND_Init(Customer& customer, std::string_view folder);
/// Runs the function at that position of that combo.
void IND_Start(Customer& customer, int combo, int position, const PointListBox& pointList);

} // namespace vexa
