/*
 * Evaluates LISP expressions against one table of symbols. eval looks up variables, returns plain
 * values as they are and calls the function held by a list's first symbol, with its arguments
 * evaluated or, for a form, untouched. A function made by `defun` comes back through callDefined,
 * which binds its parameters to the global symbols for the length of the call. Two counters shared
 * by all nested calls, one of depth and one of rounds, end runaway recursion and loops with a
 * HostError.
 */
#include "workbench/lisp/interpreter.h"

#include "platform/text.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace vexa::workbench::lisp {
namespace {

/// Gives variables back their values when it ends.
class Bindings {
public:
    Bindings() = default;
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;
    ~Bindings()
    {
        // Undone backwards, because a symbol can be bound twice. With parameters (x / x) and x at
        // 5 outside, the second entry holds the argument and the first holds 5, so 5 must be put
        // back last.
        for (auto& [symbol, outer] : std::views::reverse(m_outer))
            symbol->value = std::move(outer);
    }

    void bind(Symbol& symbol, Value value)
    {
        m_outer.emplace_back(&symbol, std::exchange(symbol.value, std::move(value)));
    }

private:
    std::vector<std::pair<Symbol*, Value>> m_outer;
};

// Counts one level of nested evaluation for as long as it lives, so the depth is right again after
// an exception too.
class Descent {
public:
    explicit Descent(int& depth) : m_depth(depth)
    {
        constexpr int deepest = 600;
        // Thrown before the count goes up: a constructor that throws gets no destructor call, so
        // nothing would take the level back.
        if (depth >= deepest)
            throw HostError("Zu tiefe Rekursion");
        ++m_depth;
    }
    Descent(const Descent&) = delete;
    Descent& operator=(const Descent&) = delete;
    ~Descent() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

Interpreter::Interpreter(long mostRounds) : m_mostRounds(mostRounds)
{
    // T evaluates to itself, so a true result can be evaluated again and stay true.
    symbol("T").value = &symbol("T");
    defineForms();
    defineBasics(*this);
}

Symbol& Interpreter::symbol(std::string_view name)
{
    const std::string upper = toUpper(name);
    // Values hold plain pointers to symbols. An unordered_map keeps its elements in place as it
    // grows, but erasing one would leave such pointers dangling.
    return m_symbols.try_emplace(upper, Symbol{upper}).first->second;
}

void Interpreter::define(std::string_view name, std::size_t leastArguments,
                         std::function<Value(Arguments)> call)
{
    symbol(name).value = std::make_shared<const Function>(Function{std::move(call), leastArguments});
}

void Interpreter::defineForm(std::string_view name, std::size_t leastArguments,
                             std::function<Value(Arguments)> call)
{
    symbol(name).value = std::make_shared<const Function>(Function{std::move(call), leastArguments, true});
}

Value Interpreter::eval(const Value& expression)
{
    // A symbol that was never set has a default Value, so it evaluates to nil and not to an error.
    if (const auto* variable = std::get_if<Symbol*>(&expression))
        return (*variable)->value;
    const auto* list = std::get_if<std::shared_ptr<const List>>(&expression);
    if (!list)
        return expression;

    // Only an outermost evaluation starts the rounds afresh. Calls made from within a running
    // function go on counting, or a loop could reset its own limit.
    if (m_depth == 0)
        m_rounds = 0;
    const Descent descent(m_depth);
    if ((*list)->dotted)
        wrongType(expression);
    const Arguments items = (*list)->items;
    // A list has at least one item, so front() is there. The first item is not evaluated: it must
    // itself be a symbol.
    const Symbol& name = toSymbol(items.front());
    const auto* defined = std::get_if<std::shared_ptr<const Function>>(&name.value);
    if (!defined)
        throw HostError("Keine Funktionsdefinition: " + name.name);

    // The function may redefine itself while it runs.
    const std::shared_ptr<const Function> function = *defined;
    // The items include the function's name, so a function that needs 2 arguments needs a list of
    // at least 3.
    if (items.size() <= function->leastArguments)
        throw HostError("Zu wenig Argumente für " + name.name);
    if (function->takesForms)
        return function->call(items.subspan(1));

    // Evaluated from left to right, each seeing what the ones before it have set. The vector owns
    // the results while the function looks at them through a span.
    std::vector<Value> arguments;
    arguments.reserve(items.size() - 1);
    for (const Value& item : items.subspan(1))
        arguments.push_back(eval(item));
    return function->call(arguments);
}

Value Interpreter::evalAll(Arguments forms)
{
    Value last;
    for (const Value& form : forms)
        last = eval(form);
    return last;
}

void Interpreter::countRounds(long rounds)
{
    m_rounds += rounds;
    if (m_rounds > m_mostRounds)
        throw HostError("Die Auswertung endet nicht");
}

// The definition holds the name, the parameter list and then the body. For (defun f (a / b) ...)
// called with 1, a is bound to 1 and b, behind the slash, to nil. The old values return when the
// bindings go, also after an error.
Value Interpreter::callDefined(const std::vector<Value>& definition, Arguments arguments)
{
    // A call counts as a round like a pass of a loop, so recursion that branches widely without
    // going deep is ended as well.
    countRounds();
    Bindings bindings;
    bool local = false;
    for (const Value& parameter : toItems(definition[1])) {
        Symbol& variable = toSymbol(parameter);
        if (variable.name == "/") {
            local = true;
        } else if (local) {
            bindings.bind(variable, {});
        } else if (!arguments.empty()) {
            bindings.bind(variable, arguments.front());
            arguments = arguments.subspan(1);
        } else {
            throw HostError("Zu wenig Argumente für " + toSymbol(definition[0]).name);
        }
    }
    if (!arguments.empty())
        throw HostError("Zu viele Argumente für " + toSymbol(definition[0]).name);
    return evalAll(Arguments(definition).subspan(2));
}

void Interpreter::defineForms()
{
    const auto holds = [this](const Value& form) { return !isNil(eval(form)); };
    defineForm("quote", 1, [](Arguments forms) { return forms[0]; });
    defineForm("progn", 0, [this](Arguments forms) { return evalAll(forms); });
    // Stops at the first nil, and `or` at the first value that is not nil; the forms after it are
    // not evaluated. The result is T or nil, not the value of the last form.
    defineForm("and", 0, [this, holds](Arguments forms) { return truth(std::ranges::all_of(forms, holds)); });
    defineForm("or", 0, [this, holds](Arguments forms) { return truth(std::ranges::any_of(forms, holds)); });
    defineForm("if", 2, [this, holds](Arguments forms) {
        // Every form after the second belongs to the else branch; without one the result is nil.
        return holds(forms[0]) ? eval(forms[1]) : evalAll(forms.subspan(2));
    });
    defineForm("while", 1, [this, holds](Arguments forms) {
        Value last;
        // The round is counted after each pass, even with an empty body, so a condition that stays
        // true runs into the limit.
        for (; holds(forms[0]); countRounds())
            last = evalAll(forms.subspan(1));
        return last;
    });
    defineForm("setq", 2, [this](Arguments forms) {
        // Checked before the first assignment, so an odd number of forms changes no variable.
        if (forms.size() % 2 != 0)
            throw HostError("Zu wenig Argumente für SETQ");
        Value last;
        for (; !forms.empty(); forms = forms.subspan(2))
            toSymbol(forms[0]).value = last = eval(forms[1]);
        return last;
    });
    defineForm("defun", 2, [this](Arguments forms) {
        // The forms are copied into the function, which can then outlive the list it was read
        // from. It asks for 0 arguments here because callDefined compares them with the parameters
        // itself.
        define(toSymbol(forms[0]).name, 0,
               [this, definition = std::vector(forms.begin(), forms.end())](Arguments arguments) {
                   return callDefined(definition, arguments);
               });
        return forms[0];
    });
    define("eval", 1, [this](Arguments arguments) { return eval(arguments[0]); });
}

} // namespace vexa::workbench::lisp
