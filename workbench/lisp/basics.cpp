#include "workbench/lisp/interpreter.h"

#include "platform/numbers.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace vexa::workbench::lisp {
namespace {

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
    for (const Value& operand : operands)
        result = number(operation(toNumber(result), toNumber(operand)),
                        std::holds_alternative<int>(result) && std::holds_alternative<int>(operand));
    return result;
}

std::partial_ordering compare(const Value& a, const Value& b)
{
    const auto isNumber = [](const Value& value) {
        return std::holds_alternative<int>(value) || std::holds_alternative<double>(value);
    };
    if (isNumber(a) && isNumber(b))
        return toNumber(a) <=> toNumber(b);
    if (std::holds_alternative<String>(a) && std::holds_alternative<String>(b))
        return toText(a) <=> toText(b);
    return printed(a) == printed(b) ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

void defineComparison(Interpreter& lisp, std::string_view name, bool (*holds)(std::partial_ordering))
{
    lisp.define(
        name, 1,
        [&lisp, holds, ordering = !holds(std::partial_ordering::unordered) && name != "="](Arguments values) {
            for (std::size_t i = 1; i < values.size(); ++i) {
                const auto order = compare(values[i - 1], values[i]);
                if (ordering && order == std::partial_ordering::unordered)
                    wrongType(isNil(values[i]) ? values[i] : values[i - 1]);
                if (!holds(order))
                    return Value();
            }
            return lisp.truth(true);
        });
}

Value itemAt(const Value& list, std::size_t position)
{
    const Arguments items = toItems(list);
    return position < items.size() ? items[position] : Value();
}

bool isDotted(const Value& list)
{
    const auto* items = std::get_if<std::shared_ptr<const List>>(&list);
    return items && (*items)->dotted;
}

Value cons(const Value& head, const Value& tail)
{
    constexpr std::size_t longest = 10'000;
    if (!isNil(tail) && !std::holds_alternative<std::shared_ptr<const List>>(tail))
        return makeList({head, tail}, true);
    if (toItems(tail).size() >= longest)
        throw HostError("Liste zu lang");
    std::vector<Value> items = {head};
    std::ranges::copy(toItems(tail), std::back_inserter(items));
    return makeList(std::move(items), isDotted(tail));
}

Value cdr(const Value& list)
{
    const Arguments items = toItems(list);
    if (isDotted(list) && items.size() == 2)
        return items[1];
    return items.empty() ? Value() : makeList({items.begin() + 1, items.end()}, isDotted(list));
}

} // namespace

void defineBasics(Interpreter& lisp)
{
    lisp.define("+", 0, [](Arguments a) { return fold(0, a, std::plus()); });
    lisp.define("*", 0, [](Arguments a) { return fold(1, a, std::multiplies()); });
    lisp.define("-", 1, [](Arguments a) {
        return a.size() == 1 ? fold(0, a, std::minus()) : fold(a[0], a.subspan(1), std::minus());
    });
    lisp.define("/", 2, [](Arguments a) { return fold(a[0], a.subspan(1), std::divides()); });

    defineComparison(lisp, "=", [](auto order) { return order == 0; });
    defineComparison(lisp, "/=", [](auto order) { return order != 0; });
    defineComparison(lisp, "<", [](auto order) { return order < 0; });
    defineComparison(lisp, "<=", [](auto order) { return order <= 0; });
    defineComparison(lisp, ">", [](auto order) { return order > 0; });
    defineComparison(lisp, ">=", [](auto order) { return order >= 0; });
    lisp.define("not", 1, [&lisp](Arguments a) { return lisp.truth(isNil(a[0])); });

    lisp.define("list", 0, [](Arguments a) { return makeList({a.begin(), a.end()}); });
    lisp.define("cons", 2, [](Arguments a) { return cons(a[0], a[1]); });
    lisp.define("car", 1, [](Arguments a) { return itemAt(a[0], 0); });
    lisp.define("cadr", 1, [](Arguments a) { return itemAt(a[0], 1); });
    lisp.define("caddr", 1, [](Arguments a) { return itemAt(a[0], 2); });
    lisp.define("cdr", 1, [](Arguments a) { return cdr(a[0]); });
    lisp.define("length", 1, [](Arguments a) { return static_cast<int>(toItems(a[0]).size()); });

    lisp.define("strcat", 0, [](Arguments a) -> Value {
        if (a.empty())
            return String();
        String text =
            std::holds_alternative<String>(a[0]) ? std::get<String>(a[0]) : String(std::string(toText(a[0])));
        for (const Value& more : a.subspan(1))
            text = text + toText(more);
        return text;
    });
    lisp.define("strlen", 1, [](Arguments a) { return static_cast<int>(toText(a[0]).size()); });
    lisp.define("rtos", 1, [](Arguments a) {
        const int places = a.size() > 2 ? static_cast<int>(std::clamp(toNumber(a[2]), 0.0, 16.0)) : 4;
        return String(fmt::format("{:.{}f}", toNumber(a[0]), places));
    });
}

} // namespace vexa::workbench::lisp
