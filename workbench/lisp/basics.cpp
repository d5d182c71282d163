/*
 * Registers the arithmetic, comparison, list and text functions with the interpreter. Arithmetic
 * runs through one fold that works in doubles and decides after each step whether the result is an
 * integer again; comparisons share one ordering. The count passed with a name covers the arguments
 * that its function reads without looking at the size.
 */
#include "workbench/lisp/interpreter.h"

#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace vexa::workbench::lisp {
namespace {

// Arithmetic results pass through here, so a division by zero is caught by its infinite or
// undefined result. Whole results are cut towards zero: 7 / 2 gives 3 and -7 / 2 gives -3. An
// integer result for which toInt32 gives nothing stays a real.
Value number(double value, bool whole)
{
    if (!std::isfinite(value))
        throw HostError("Division durch Null oder Überlauf");
    const auto integer = whole ? toInt32(std::trunc(value)) : std::nullopt;
    return integer ? Value(*integer) : Value(value);
}

/// Integers stay integers until a real joins them.
template <class Operation>
Value fold(Value result, Arguments operands, Operation operation)
{
    // The kind is decided anew at each step, so the order of operands matters: 7 / 2 / 2.0 is 3 /
    // 2.0 = 1.5, but 7 / 2.0 / 2 is 1.75.
    for (const Value& operand : operands)
        result = number(operation(toNumber(result), toNumber(operand)),
                        std::holds_alternative<int>(result) && std::holds_alternative<int>(operand));
    return result;
}

/// Numbers and texts have an order, each among themselves.
std::partial_ordering order(const Value& a, const Value& b)
{
    // The first value alone decides whether both are read as numbers or as texts.
    return isNumber(a) ? toNumber(a) <=> toNumber(b) : std::partial_ordering(toText(a) <=> toText(b));
}

// An integer equals a real of the same value. Lists and mixed kinds are compared by their printed
// form.
bool areEqual(const Value& a, const Value& b)
{
    const bool texts = std::holds_alternative<String>(a) && std::holds_alternative<String>(b);
    return texts || (isNumber(a) && isNumber(b)) ? std::is_eq(order(a, b)) : printed(a) == printed(b);
}

/// It must hold between each argument and the next.
void defineComparison(Interpreter& lisp, std::string_view name, bool (*holds)(const Value&, const Value&))
{
    lisp.define(name, 1, [&lisp, holds](Arguments values) {
        // Searches for the first neighbouring pair that fails: 1 < 2 < 2 fails at the second pair.
        // A single argument has no pair and holds.
        return lisp.truth(std::ranges::adjacent_find(values, std::not_fn(holds)) == values.end());
    });
}

/// All the digits of the real: a coordinate that comes back through this text has lost nothing.
std::string withDecimals(double value, int places)
{
    const std::string text = fmt::format("{:.{}f}", value, places);
    // A small negative value can round to "-0.00". If the text has no digit but zeros, it is cut
    // to begin at its first zero, which drops the sign.
    return text.find_first_not_of("-0.") == text.npos ? text.substr(text.find('0')) : text;
}

Value itemAt(const Value& list, std::size_t position)
{
    const Arguments items = toItems(list);
    return position < items.size() ? items[position] : Value();
}

Value cdr(const Value& list)
{
    const Arguments items = toItems(list);
    // The rest of a dotted pair is its second value itself, not a list holding it. Longer dotted
    // lists stay dotted.
    if (isDotted(list) && items.size() == 2)
        return items[1];
    return items.empty() ? Value() : makeList({items.begin() + 1, items.end()}, isDotted(list));
}

} // namespace

void defineBasics(Interpreter& lisp)
{
    // The starting values 0 and 1 are integers, so they do not turn a sum or product of integers
    // into a real. They are also the results without arguments.
    lisp.define("+", 0, [](Arguments a) { return fold(0, a, std::plus()); });
    lisp.define("*", 0, [](Arguments a) { return fold(1, a, std::multiplies()); });
    lisp.define("-", 1, [](Arguments a) {
        // A single operand is subtracted from 0, which negates it; otherwise the first is what the
        // others are taken from.
        return a.size() == 1 ? fold(0, a, std::minus()) : fold(a[0], a.subspan(1), std::minus());
    });
    lisp.define("/", 2, [](Arguments a) { return fold(a[0], a.subspan(1), std::divides()); });

    defineComparison(lisp, "=", areEqual);
    defineComparison(lisp, "/=", [](auto& a, auto& b) { return !areEqual(a, b); });
    defineComparison(lisp, "<", [](auto& a, auto& b) { return std::is_lt(order(a, b)); });
    defineComparison(lisp, "<=", [](auto& a, auto& b) { return std::is_lteq(order(a, b)); });
    defineComparison(lisp, ">", [](auto& a, auto& b) { return std::is_gt(order(a, b)); });
    defineComparison(lisp, ">=", [](auto& a, auto& b) { return std::is_gteq(order(a, b)); });
    lisp.define("not", 1, [&lisp](Arguments a) { return lisp.truth(isNil(a[0])); });

    lisp.define("list", 0, [](Arguments a) { return makeList({a.begin(), a.end()}); });
    lisp.define("cons", 2, [](Arguments a) { return makeList({a[0], a[1]}, true); });
    lisp.define("car", 1, [](Arguments a) { return itemAt(a[0], 0); });
    lisp.define("cadr", 1, [](Arguments a) { return itemAt(a[0], 1); });
    lisp.define("caddr", 1, [](Arguments a) { return itemAt(a[0], 2); });
    lisp.define("cdr", 1, [](Arguments a) { return cdr(a[0]); });
    lisp.define("length", 1, [](Arguments a) { return static_cast<int>(toItems(a[0]).size()); });

    lisp.define("strcat", 0, [](Arguments a) -> Value {
        // Without arguments there is no first text to start from.
        if (a.empty())
            return String();
        String text =
            std::holds_alternative<String>(a[0]) ? std::get<String>(a[0]) : String(std::string(toText(a[0])));
        for (const Value& more : a.subspan(1))
            text = text + toText(more);
        return text;
    });
    lisp.define("strlen", 1, [](Arguments a) { return static_cast<int>(characterCount(toText(a[0]))); });
    lisp.define("rtos", 1, [](Arguments a) {
        // The places come from the third argument, and the second is not read. Limiting them
        // before the cast keeps a huge number from overflowing the integer.
        const int places = a.size() > 2 ? static_cast<int>(std::clamp(toNumber(a[2]), 0.0, 16.0)) : 4;
        return String(withDecimals(toNumber(a[0]), places));
    });
}

} // namespace vexa::workbench::lisp
