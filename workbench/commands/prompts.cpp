/*
 * Gets input for commands, from the current feed while it holds something and otherwise from the
 * user. Requests go through `ask`, which writes the prompt and marks whether the reply was fed.
 * `askFor` repeats that until its `interpret` function accepts the reply or it is Enter, Escape or
 * a keyword. The mark matters later: fed points are read in the current UCS, and fed input that
 * makes no sense throws where a user would be asked again.
 */
#include "workbench/commands/prompts.h"

#include "platform/numbers.h"
#include "platform/text.h"
#include "workbench/commands/scoped_value.h"
#include "workbench/drawing/records.h"

#include <fmt/core.h>

namespace vexa::workbench {
namespace {

Answer answerOf(const lisp::Value& value)
{
    if (lisp::isNil(value))
        return Escape();
    if (const auto* name = std::get_if<lisp::EntityName>(&value))
        return std::vector{name->handle};
    if (const auto* set = std::get_if<lisp::PickSet>(&value))
        return **set;
    const Variant plain = lisp::toVariant(value);
    // Passed on as text, not as `Point3`: `pointIn` takes a `Point3` as world coordinates, but a
    // point from LISP must go through the current UCS like other fed text.
    if (const auto* point = std::get_if<Point3>(&plain))
        return fmt::format("{},{},{}", point->x, point->y, point->z);
    return std::holds_alternative<std::string>(plain) ? textOf(plain) : exactText(lisp::toNumber(value));
}

std::string echoOf(const Answer& answer)
{
    return std::visit(Overloaded{[](Escape) -> std::string { return "*Abbruch*"; },
                                 [](const std::string& text) { return text; },
                                 [](Point3 point) { return fmt::format("{:.3f},{:.3f}", point.x, point.y); },
                                 [](const std::vector<Handle>&) { return std::string(); }},
                      answer);
}

std::optional<std::string> keywordIn(std::string_view typed, const Prompt& prompt)
{
    const std::string word = toUpper(typed.substr(typed.starts_with('_') ? 1 : 0));
    const auto keywords = split(prompt.keywords, " ");
    for (const std::string& keyword : keywords) {
        std::string capitals;
        std::ranges::copy_if(keyword, std::back_inserter(capitals),
                             [](char c) { return c >= 'A' && c <= 'Z'; });
        // Exact abbreviations win over prefixes, hence two passes. With "UPdate Undo", "u" gives
        // "Undo" here, while the prefix pass alone would give "UPdate". Only A to Z count as
        // capitals.
        if (!word.empty() && word == capitals)
            return keyword;
    }
    for (const std::string& keyword : keywords)
        if (!word.empty() && toUpper(keyword).starts_with(word))
            return keyword;
    return prompt.anyInput ? std::optional(std::string(typed)) : std::nullopt;
}

std::optional<double> numberIn(const Answer& answer)
{
    const auto* text = std::get_if<std::string>(&answer);
    // The comma separates coordinates where this is used, so only the point can be a decimal mark.
    return text ? parseNumber(*text, DecimalMark::Point) : std::nullopt;
}

/// A handle can also name an attribute or a part of a block, which nobody could pick.
std::vector<Handle> handlesOf(const Drawing& drawing, const std::vector<const Entity*>& entities,
                              const EntityTest& wanted)
{
    std::vector<Handle> handles;
    // Null entries drop out, so callers can pass on what `find` and `pick` return unchecked. An
    // empty `wanted` accepts everything.
    for (const Entity* entity : entities)
        if (entity && entity->owner == drawing.modelSpace() && (!wanted || wanted(*entity)))
            handles.push_back(entity->handle);
    return handles;
}

/// "x,y" or "x,y,z".
std::optional<Point3> parsePoint(std::string_view text)
{
    std::vector<double> numbers;
    for (const std::string& part : split(text, ",")) {
        const auto number = parseNumber(part, DecimalMark::Point);
        // One unreadable part, or a coordinate beyond 1e20 either way, refuses the whole text.
        if (!number || std::abs(*number) > 1e20)
            return {};
        numbers.push_back(*number);
    }
    if (numbers.size() != 2 && numbers.size() != 3)
        return {};
    // "3,4" becomes (3, 4, 0).
    return Point3{numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0};
}

} // namespace

Prompts::Prompts(SharedDrawing open, Terminal& terminal, lisp::Interpreter& lisp)
    : m_open(std::move(open)), m_terminal(terminal), m_lisp(lisp)
{
}

bool Prompts::echoes() const
{
    return m_open->variables.at("CMDECHO") != Variant(0);
}

void Prompts::withFeed(Feed feed, const std::function<void(Feed&)>& work)
{
    // The feed lives in this call's parameter. The former pointer comes back even if the work
    // throws, so `m_feed` never points at a dead feed.
    const ScopedValue current(m_feed, &feed);
    work(feed);
}

lisp::Value Prompts::takeFed(bool wholeLine)
{
    // Needs a current feed that is not empty; `ask` and `Editor::run` check that first.
    if (!m_feed->values.empty()) {
        lisp::Value value = std::move(m_feed->values.front());
        m_feed->values.pop_front();
        return value;
    }

    std::string_view& text = m_feed->text;
    const bool isExpression = !wholeLine && startsExpression(text);
    const std::string_view word = text.substr(0, text.find_first_of(wholeLine ? "\r\n" : " \r\n"));
    const lisp::Value value = isExpression ? m_lisp.read(text) : lisp::String(std::string(word));
    text.remove_prefix(isExpression ? 0 : word.size());
    if (!text.empty() && contains(" \r\n", text.substr(0, 1)))
        text.remove_prefix(1);
    // Evaluated only after the text has moved on, so an expression that throws or reads this feed
    // does not meet itself again.
    return isExpression ? m_lisp.eval(value) : value;
}

Prompts::Reply Prompts::ask(std::string_view prompt, const Request& request, bool wholeLine)
{
    Transcript& transcript = m_terminal.transcript;
    const std::string line = '\r' + std::string(prompt) + (prompt.ends_with(' ') ? "" : " ");
    // A feed that has run dry falls through to the user, who can thus finish a command that a
    // program began.
    if (m_feed && !m_feed->empty()) {
        Reply reply{answerOf(takeFed(wholeLine)), true};
        if (echoes())
            transcript.write(line + echoOf(reply.answer) + '\n');
        return reply;
    }

    transcript.write(line);
    // Keeps the editor from being quiescent, so `finishAction` closes no undo step in the middle
    // of a prompt.
    const ScopedValue waiting(m_waiting, true);
    Reply reply{m_terminal.user->ask(request)};
    transcript.write(echoOf(reply.answer) + '\n');
    return reply;
}

template <class T, class Interpret>
Input<T> Prompts::askFor(const Prompt& prompt, Request::Kind kind, std::string_view complaint,
                         Interpret interpret)
{
    for (;;) {
        const Reply reply = ask(prompt.text, {kind, prompt.base});
        const auto* text = std::get_if<std::string>(&reply.answer);
        if (std::holds_alternative<Escape>(reply.answer))
            return {};
        if (text && trim(*text).empty())
            return {.otherwise = NoValue::Enter};
        // A fed "_none" may stand before the real input, as in "_none 1,2"; it is passed over and
        // the next input taken.
        if (text && reply.fed && equalsIgnoreCase(*text, "_none"))
            continue;
        // Tried before the keywords, since with `anyInput` any text would pass as one. The result
        // may itself lack a value, which also ends the prompt.
        if (std::optional<Input<T>> input = interpret(reply))
            return *input;
        if (auto keyword = text ? keywordIn(trim(*text), prompt) : std::nullopt)
            return {.otherwise = NoValue::Keyword, .keyword = *keyword};
        // Asking again would eat input meant for later prompts, so a program's mistake ends the
        // command.
        if (reply.fed)
            throw HostError(std::string(complaint));
        m_terminal.transcript.writeLine(complaint);
    }
}

std::optional<Point3> Prompts::pointIn(const Reply& reply) const
{
    if (const auto* shown = std::get_if<Point3>(&reply.answer))
        return *shown;
    const auto* text = std::get_if<std::string>(&reply.answer);
    const bool starred = text && text->starts_with('*');
    const auto point = text ? parsePoint(text->substr(starred ? 1 : 0)) : std::nullopt;
    // Only fed coordinates go through the UCS, and a leading "*" exempts them. With the UCS origin
    // moved to (10, 0), a fed "1,2" means (11, 2) and "*1,2" stays (1, 2).
    return point && reply.fed && !starred ? currentUcs(m_open->drawing())(*point) : point;
}

Input<Point3> Prompts::point(const Prompt& prompt)
{
    return askFor<Point3>(prompt, Request::Kind::Point, "Ungültiger Punkt.", [&](const Reply& reply) {
        const auto point = pointIn(reply);
        return point ? std::optional(Input<Point3>{point}) : std::nullopt;
    });
}

Input<double> Prompts::number(const Prompt& prompt)
{
    return askFor<double>(prompt, Request::Kind::Number, "Es wird eine Zahl erwartet.",
                          [](const Reply& reply) {
                              const auto* text = std::get_if<std::string>(&reply.answer);
                              // No coordinates are expected here, so either decimal mark will do.
                              const auto number = text ? parseEitherMark(*text) : std::nullopt;
                              return number ? std::optional(Input<double>{number}) : std::nullopt;
                          });
}

Input<double> Prompts::distance(const Prompt& prompt)
{
    return askFor<double>(prompt, Request::Kind::Point, "Es wird ein Abstand erwartet.",
                          [&](const Reply& reply) -> std::optional<Input<double>> {
                              if (const auto number = numberIn(reply.answer))
                                  return {{number}};
                              const auto first = pointIn(reply);
                              if (!first)
                                  return {};
                              // A point that is no number starts a measurement, with the first
                              // point as base of the second prompt. Enter or Escape there counts
                              // as Escape for the whole distance.
                              const auto second = point({"Zweiter Punkt: ", first}).value;
                              return second ? Input<double>{planDistance(*first, *second)} : Input<double>();
                          });
}

Input<double> Prompts::angle(const Prompt& prompt)
{
    return askFor<double>(prompt, Request::Kind::Point, "Es wird ein Winkel erwartet.",
                          [&](const Reply& reply) -> std::optional<Input<double>> {
                              constexpr int radians = 3;
                              // Only a program's numbers follow AUNITS; a user's are always
                              // degrees. The result is in radians: a typed 90 gives about 1.5708,
                              // and a fed 1.5708 stays as it is under AUNITS 3.
                              const bool inRadians =
                                  reply.fed && m_open->variables.at("AUNITS") == Variant(radians);
                              if (const auto number = numberIn(reply.answer))
                                  return {{*number * (inRadians ? 1 : degree)}};
                              // A point gives the direction from the base; without a base it is
                              // refused.
                              if (const auto towards = pointIn(reply); towards && prompt.base)
                                  return {{normalized(angleOf(*towards - *prompt.base))}};
                              return {};
                          });
}

std::optional<std::string> Prompts::text(std::string_view prompt, bool allowSpaces)
{
    const Reply reply = ask(prompt, {}, allowSpaces);
    const auto* text = std::get_if<std::string>(&reply.answer);
    if (!text)
        return {};
    // A user's line can hold blanks even where a fed word cannot, so it is cut at the first one.
    return allowSpaces ? *text : text->substr(0, text->find(' '));
}

std::optional<std::string> Prompts::keyword(const Prompt& prompt)
{
    // The interpreter never yields a value, so only a keyword, Enter or Escape ends this. Enter
    // returns the empty keyword.
    const auto input = askFor<bool>(prompt, Request::Kind::Text, "Ungültige Option.",
                                    [](const Reply&) { return std::nullopt; });
    return input.escaped() ? std::nullopt : std::optional(input.keyword);
}

std::optional<std::vector<Handle>> Prompts::objectsIn(const Reply& reply, const EntityTest& wanted,
                                                      bool many) const
{
    const Drawing& drawing = m_open->drawing();
    if (const auto* shown = std::get_if<std::vector<Handle>>(&reply.answer)) {
        std::vector<const Entity*> entities;
        for (const Handle handle : *shown)
            entities.push_back(drawing.find(handle));
        return handlesOf(drawing, entities, wanted);
    }
    const auto* text = std::get_if<std::string>(&reply.answer);
    // A single object can be named by handle or point only; "all" and windows are refused.
    if (!text || (!many && !text->starts_with('#') && !parsePoint(*text)))
        return {};
    return parseSelection(drawing, *text, wanted);
}

const Entity* Prompts::object(std::string_view prompt)
{
    const auto input =
        askFor<Handle>({prompt}, Request::Kind::Object, "Ungültige Auswahl.", [&](const Reply& reply) {
            const auto handles = objectsIn(reply, {}, false);
            // A readable reply that hits nothing gives handle 0, which ends the prompt with null
            // instead of asking again.
            return handles ? std::optional(Input<Handle>{handles->empty() ? 0 : handles->front()})
                           : std::nullopt;
        });
    return m_open->drawing().find(input.value.value_or(0));
}

std::optional<std::vector<Handle>> Prompts::selection(const EntityTest& wanted)
{
    const Drawing& drawing = m_open->drawing();
    HandleSet chosen;
    for (;;) {
        const Reply reply =
            ask("Objekte wählen: ", {.kind = Request::Kind::Selection, .selected = chosen.living(drawing)});
        // Escape drops everything chosen so far; the empty line below is what confirms it.
        if (std::holds_alternative<Escape>(reply.answer))
            return {};
        if (const auto* text = std::get_if<std::string>(&reply.answer); text && trim(*text).empty())
            return chosen.living(drawing);

        const auto handles = objectsIn(reply, wanted, true);
        for (const Handle handle : handles.value_or(std::vector<Handle>()))
            chosen.add(handle);
        // Unlike in `askFor`, unreadable fed input does not throw here; the loop goes on to the
        // next input. The number counts this reply's hits, even those chosen before.
        if (!reply.fed || echoes())
            m_terminal.transcript.writeLine(handles ? fmt::format("{} gefunden", handles->size())
                                                    : "Ungültige Auswahl.");
    }
}

bool startsExpression(std::string_view text)
{
    return text.starts_with('(') || text.starts_with(')');
}

std::optional<std::vector<Handle>> parseSelection(const Drawing& drawing, std::string_view text,
                                                  const EntityTest& wanted)
{
    constexpr double pickReach = 1;
    const std::string typed = trim(text);
    if (typed.starts_with('#'))
        return handlesOf(drawing, {drawing.find(parseHandle(typed.substr(1)))}, wanted);
    if (const auto point = parsePoint(typed))
        return handlesOf(drawing, {pick(drawing, *point, pickReach, wanted)}, {});
    if (equalsIgnoreCase(typed, "all") || equalsIgnoreCase(typed, "alle")) {
        auto all = drawing.entities(drawing.modelSpace());
        // Only "all" leaves out entities on frozen layers; a handle still reaches them.
        std::erase_if(all, [&](const Entity* entity) {
            return intAt(drawing.tags(Table::Layer, entity->layer), 70) & frozenFlag;
        });
        return handlesOf(drawing, all, wanted);
    }

    const auto blank = typed.find(' ');
    const auto corner = parsePoint(typed.substr(0, blank));
    // Without a blank, `npos + 1` wraps to 0 and both halves are the whole text, which has already
    // failed as a point, so nothing is returned.
    const auto opposite = parsePoint(typed.substr(blank + 1));
    if (!corner || !opposite)
        return {};
    return handlesOf(drawing, inWindow(drawing, Extent::of(*corner, *opposite), WindowMode::Crossing),
                     wanted);
}

} // namespace vexa::workbench
