/*
 * Builds, checks, converts and prints the interpreter's values. makeList is where lists take their
 * normal form: an empty one is nil, a list as tail is joined on, and the nesting depth is recorded
 * and limited. The to... functions open a value as one type and otherwise end in wrongType, whose
 * message uses the same printing as the command line. Spans and views they return borrow from the
 * value, so it must be kept alive meanwhile.
 */
#include "workbench/lisp/value.h"

#include "platform/numbers.h"
#include "workbench/drawing/entity.h"

#include <fmt/core.h>

namespace vexa::workbench::lisp {
namespace {

template <class T>
const T& expect(const Value& value)
{
    const T* found = std::get_if<T>(&value);
    if (!found)
        wrongType(value);
    return *found;
}

// Two or three numbers in a list without a dotted tail. (1 2) and (1 2.5 0) are points, (1 . 2) is
// not.
bool isPoint(const Value& value)
{
    const auto* list = std::get_if<std::shared_ptr<const List>>(&value);
    return list && !(*list)->dotted && ((*list)->items.size() == 2 || (*list)->items.size() == 3) &&
           std::ranges::all_of((*list)->items, isNumber);
}

std::string quoted(std::string_view text)
{
    // The two texts run in step: a character found at a place in the first is written as a
    // backslash and the letter at that place in the second. A newline is at place 2 and gives \n.
    constexpr std::string_view special = "\\\"\n\r\t";
    constexpr std::string_view letters = "\\\"nrt";
    std::string literal = "\"";
    for (const char c : text) {
        if (const auto place = special.find(c); place != special.npos)
            literal += {'\\', letters[place]};
        else
            literal += c;
    }
    return literal + '"';
}

void print(const Value& value, std::string& out);

void printList(const List& list, std::string& out)
{
    // Lists that share their items can stand for more than could ever be shown.
    constexpr std::size_t longest = 100'000;
    for (const Value& item : list.items) {
        // Compares addresses, not values, to tell the first and last item: equal items may occur
        // anywhere. (1 2 . 3) gets "(" before 1, a blank before 2 and " . " before 3.
        out += &item == &list.items.front() ? "(" : list.dotted && &item == &list.items.back() ? " . " : " ";
        // The length is that of the whole output, so once it is passed the enclosing lists stop at
        // their next item too.
        if (out.size() > longest) {
            out += "...";
            break;
        }
        print(item, out);
    }
    out += ')';
}

void print(const Value& value, std::string& out)
{
    std::visit(
        Overloaded{[&](std::monostate) { out += "nil"; }, [&](int number) { out += std::to_string(number); },
                   [&](double number) {
                       const std::string text = numberText(number, DecimalMark::Point);
                       // A real without a point or exponent in its text gets ".0", so that 2.0 is
                       // not shown as the integer 2.
                       out += text.find_first_of(".E") == text.npos ? text + ".0" : text;
                   },
                   [&](const String& text) { out += quoted(text.view()); },
                   [&](Symbol* symbol) { out += symbol->name; },
                   [&](const std::shared_ptr<const List>& list) { printList(*list, out); },
                   [&](EntityName name) { out += fmt::format("<Objektname: {}>", handleText(name.handle)); },
                   [&](const PickSet& set) { out += fmt::format("<Auswahlsatz: {}>", set->size()); },
                   [&](const std::shared_ptr<const Function>&) { out += "<Funktion>"; }},
        value);
}

} // namespace

// The size is taken from the buffer, which works because m_buffer is declared before m_size.
String::String(std::string text)
    : m_buffer(std::make_shared<std::string>(std::move(text))), m_size(m_buffer->size())
{
}

// Appends to the shared buffer if this text reaches to its end, and copies otherwise. Say a has
// 300 characters: a + "x" makes the buffer 301 long while a still shows 300. A later a + "y" finds
// 300 against 301 and copies, so the "x" of the other text is not disturbed.
String String::operator+(std::string_view more) const
{
    constexpr std::size_t longest = 1 << 28;
    // Checked before anything is added, so a refused text leaves the shared buffer as it was.
    if (m_size + more.size() > longest)
        throw HostError("Zeichenkette zu lang");

    // A short one may be a literal, which would keep alive all that is added to it.
    constexpr std::size_t shortestShared = 256;
    String longer =
        m_size == m_buffer->size() && m_size >= shortestShared ? *this : String(std::string(view()));
    longer.m_size = longer.m_buffer->append(more).size();
    return longer;
}

Value makeList(std::vector<Value> items, bool dotted)
{
    if (items.empty())
        return {};
    // (1 . (2 3)) becomes (1 2 3) and (1 . nil) becomes (1). With (1 . (2 . 3)) the result is (1 2
    // . 3), which takes its dot from the tail.
    if (dotted &&
        (isNil(items.back()) || std::holds_alternative<std::shared_ptr<const List>>(items.back()))) {
        // Joining copies the tail, so a loop that never stops adding to a list is stopped early.
        constexpr std::size_t longestTail = 10'000;
        // Held in a value of its own, since pop_back removes the item and the span from toItems
        // needs its list to live through the copy.
        const Value tail = std::move(items.back());
        if (toItems(tail).size() > longestTail)
            throw HostError("Liste zu lang");
        items.pop_back();
        std::ranges::copy(toItems(tail), std::back_inserter(items));
        dotted = isDotted(tail);
    }

    // One more than the deepest item, counted after the join, so a long list built up by its tails
    // stays flat. The limit also bounds functions that recurse through lists, such as print.
    int depth = 1;
    for (const Value& item : items)
        if (const auto* inner = std::get_if<std::shared_ptr<const List>>(&item))
            depth = std::max(depth, (*inner)->depth + 1);
    if (depth > deepestNesting)
        throw HostError("Liste zu tief verschachtelt");
    return std::make_shared<const List>(List{std::move(items), dotted, depth});
}

Value makePoint(Point3 point)
{
    return makeList({point.x, point.y, point.z});
}

bool isNil(const Value& value)
{
    return std::holds_alternative<std::monostate>(value);
}

bool isDotted(const Value& value)
{
    const auto* list = std::get_if<std::shared_ptr<const List>>(&value);
    return list && (*list)->dotted;
}

bool isNumber(const Value& value)
{
    return std::holds_alternative<int>(value) || std::holds_alternative<double>(value);
}

// Integers are widened; what is neither integer nor real is refused by expect.
double toNumber(const Value& value)
{
    const int* whole = std::get_if<int>(&value);
    return whole ? *whole : expect<double>(value);
}

// The view points into the shared buffer. Appending to the text may move that buffer, so copy the
// characters if they are needed beyond that.
std::string_view toText(const Value& value)
{
    return expect<String>(value).view();
}

Symbol& toSymbol(const Value& value)
{
    return *expect<Symbol*>(value);
}

Arguments toItems(const Value& value)
{
    return isNil(value) ? Arguments() : expect<std::shared_ptr<const List>>(value)->items;
}

Point3 toPoint(const Value& value)
{
    if (!isPoint(value))
        wrongType(value);
    const Arguments parts = toItems(value);
    // A point of two numbers gets the height 0.
    return {toNumber(parts[0]), toNumber(parts[1]), parts.size() > 2 ? toNumber(parts[2]) : 0};
}

Handle toEntity(const Value& value)
{
    return expect<EntityName>(value).handle;
}

void wrongType(const Value& value)
{
    throw HostError("Fehlerhafter Argumenttyp: " + printed(value));
}

std::string printed(const Value& value)
{
    std::string text;
    print(value, text);
    return text;
}

// Points are tried first, as they are lists and would otherwise fall to the last case, which gives
// a default Variant for nil, symbols, other lists and the rest.
Variant toVariant(const Value& value)
{
    if (isPoint(value))
        return toPoint(value);
    return std::visit(Overloaded{[](const int& number) -> Variant { return number; },
                                 [](const double& number) -> Variant { return number; },
                                 [](const String& text) -> Variant { return std::string(text.view()); },
                                 [](const auto&) { return Variant(); }},
                      value);
}

} // namespace vexa::workbench::lisp
