// A small AutoLISP: global symbols in any letter case, dynamic binding, integers and reals.
#pragma once

#include "workbench/lisp/value.h"

#include <unordered_map>

namespace vexa::workbench {
class Drawing;
}

namespace vexa::workbench::lisp {

class Interpreter {
public:
    /// An evaluation that takes more rounds is taken for one that loops for ever.
    explicit Interpreter(long mostRounds = 2'500'000);
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    /// Takes the first expression off the text.
    Value read(std::string_view& text);
    Value eval(const Value& expression);

    /// The way in for every function that is not written in LISP.
    void define(std::string_view name, std::size_t leastArguments, std::function<Value(Arguments)> call);

    /// Ends an evaluation that has taken too many rounds. A costly function counts as several.
    void countRounds(long rounds = 1);

    Symbol& symbol(std::string_view name);
    Value truth(bool condition) { return condition ? Value(&symbol("T")) : Value(); }

private:
    Value readNested(std::string_view& text, int depth);
    Value readList(std::string_view& text, int depth);
    void defineForms();
    void defineForm(std::string_view name, std::size_t leastArguments, std::function<Value(Arguments)> call);
    Value evalAll(Arguments forms);
    Value callDefined(const std::vector<Value>& definition, Arguments arguments);

    std::unordered_map<std::string, Symbol> m_symbols;
    int m_depth = 0;
    long m_rounds = 0;
    long m_mostRounds;
};

/// Arithmetic, comparisons, lists and texts.
void defineBasics(Interpreter& lisp);
/// `handent` and the `vlax-curve-` functions.
void defineCurveFunctions(Interpreter& lisp, const Drawing& drawing);

} // namespace vexa::workbench::lisp
