/*
 * Loads the customer functions from the list files and starts them by name. IND_Init reads the
 * files and gives each known function a combo and a position in it; IND_Start finds the function
 * by that pair. Whoever fills the combos must therefore keep the order of IndFunctions.
 */
#include "customer/customer.h"

#include "customer/interpolation.h"
#include "customer/zero_heights.h"
#include "foundation/files.h"
#include "foundation/messages.h"

#include <array>

namespace vexa {
namespace {

constexpr double vertexTolerance = 0.0001;

/// A line reads TYPE;NAME or TYPE;NAME;TEXT.
void IND_ReadFunctionFile(Customer& customer, std::string_view path)
{
    for (const std::string& line : customer.cx.system.files.ReadLines(path)) {
        const auto fields = split(line, ";");
        if (line.starts_with('#') || line.starts_with(' ') || fields.size() < 2)
            continue;
        // Just the first character of the type counts, in either case, and it is cut by
        // characters, not bytes. A line with two fields shows its name as the text.
        customer.IndFunctions.push_back({.IndFuncType = toUpper(toUtf8(toCharacters(fields[0]).substr(0, 1))),
                                         .IndFuncName = trim(fields[1]),
                                         .IndFuncText = trim(fields[fields.size() > 2 ? 2 : 1])});
    }
}

// Counts positions separately for each combo: types P, L, P get (0, 0), (1, 0), (0, 1). An unknown
// type uses up no position and stays in the list without a combo, so it cannot be started.
void assignToCombos(Customer& customer)
{
    std::array<int, functionTypes.size()> entries{};
    for (TypeIndividualFunction& function : customer.IndFunctions) {
        const std::size_t combo = functionTypes.find(function.IndFuncType);
        // The check for an empty type is needed because searching for an empty string succeeds at
        // 0, which would be the first combo.
        if (function.IndFuncType.empty() || combo == functionTypes.npos) {
            showBox(customer.cx, BoxKind::Notice,
                    "Unbekannte benutzerdefinierte Funktion (" + function.IndFuncText + ")");
            continue;
        }
        function.IndFuncComboIndex = static_cast<int>(combo);
        function.IndFuncComboListIndex = entries[combo]++;
    }
}

// A name is first checked here, so a misspelt one in a list file shows up on starting it.
void run(Customer& customer, const std::string& name, const PointListBox& pointList)
{
    if (equalsIgnoreCase(name, "CONNECTLINEBYLTG-"))
        IND_BRANTEL_LtgConnect(customer.points, pointList);
    else if (equalsIgnoreCase(name, "LWPlineInterpolateBetweenPoints"))
        Ind_Lindgrav_LWPlineInterpolateBetweenPoints(customer.points, vertexTolerance);
    else if (equalsIgnoreCase(name, "HideHeight0Attribute"))
        IND_QUESSEL_Height0AttributeVisible(customer.points, false);
    else if (equalsIgnoreCase(name, "ShowHeight0Attribute"))
        IND_QUESSEL_Height0AttributeVisible(customer.points, true);
    else
        showBox(customer.cx, BoxKind::Error, "Funktion nicht ausführbar: " + name);
}

} // namespace

void IND_Init(Customer& customer, std::string_view folder)
{
    customer.IndFunctions.clear();
    // Each file has its own attempt, so that one that cannot be read does not hold up the rest.
    // Positions are given out afterwards, as they run on across files.
    for (const std::string& path : customer.cx.system.files.Files(folder))
        if (hasExtension(path, ".VUF"))
            attempt([&] { IND_ReadFunctionFile(customer, path); });
    assignToCombos(customer);
}

void IND_Start(Customer& customer, int combo, int position, const PointListBox& pointList)
{
    // Pairs are unique, so one function runs at most. A position of -1, Qt's value for no
    // selection, matches none.
    for (const TypeIndividualFunction& function : customer.IndFunctions)
        if (function.IndFuncComboIndex == combo && function.IndFuncComboListIndex == position)
            run(customer, function.IndFuncName, pointList);
}

} // namespace vexa
