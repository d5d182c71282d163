// The values of AutoLISP. Every error is a `HostError`.
#pragma once

#include "workbench/drawing/tags.h"

#include <functional>

namespace vexa::workbench::lisp {

struct List;
struct Symbol;
struct Function;

/// Texts share their beginning, so that adding to the end of a long one costs only what is added.
class String {
public:
    explicit String(std::string text = {});
    std::string_view view() const { return std::string_view(*m_buffer).substr(0, m_size); }
    String operator+(std::string_view more) const;

private:
    std::shared_ptr<std::string> m_buffer;
    std::size_t m_size;
};

struct EntityName {
    Handle handle;
};

using PickSet = std::shared_ptr<const std::vector<Handle>>;

/// The first alternative is nil.
using Value = std::variant<std::monostate, int, double, String, Symbol*, std::shared_ptr<const List>,
                           EntityName, PickSet, std::shared_ptr<const Function>>;
using Arguments = std::span<const Value>;

/// Never empty.
struct List {
    std::vector<Value> items;
    bool dotted = false; ///< the last item is the tail
    int depth = 1;
};

struct Symbol {
    std::string name; ///< in upper case
    Value value;
};

struct Function {
    std::function<Value(Arguments)> call;
    std::size_t leastArguments = 0;
    bool takesForms = false; ///< its arguments reach it unevaluated
};

constexpr int deepestNesting = 200;

/// A tail that is itself a list is joined to the items before it.
Value makeList(std::vector<Value> items, bool dotted = false);
Value makePoint(Point3 point);
bool isNil(const Value& value);
bool isDotted(const Value& value);
bool isNumber(const Value& value);

/// These refuse a value of another type.
double toNumber(const Value& value);
std::string_view toText(const Value& value);
Symbol& toSymbol(const Value& value);
/// Nil has no items.
Arguments toItems(const Value& value);
Point3 toPoint(const Value& value);
Handle toEntity(const Value& value);
[[noreturn]] void wrongType(const Value& value);

/// As the command line shows it.
std::string printed(const Value& value);
/// As the automation interface hands it over.
Variant toVariant(const Value& value);

} // namespace vexa::workbench::lisp
