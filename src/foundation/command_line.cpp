#include "foundation/command_line.h"

#include "foundation/messages.h"
#include "platform/text.h"

#include <fmt/core.h>

#include <algorithm>

namespace vexa {
namespace {

constexpr int marksPerRow = 78;

std::string onNewLine(std::string_view text)
{
    return fmt::format("\r{}", text);
}

std::string wipedRow()
{
    return onNewLine(std::string(marksPerRow + 1, ' '));
}

} // namespace

void Acad_SendCommandSilent(Context& cx, std::string_view command)
{
    attempt([&] {
        const SystemVariableScope noEcho(cx, "CMDECHO", 0);
        cx.doc().SendCommand(fmt::format("{}\r", command));
    });
}

std::optional<Point3> Acad_GetPoint(Context& cx, std::string_view prompt, std::optional<Point3> base)
{
    return cx.utility().GetPoint(onNewLine(prompt), base);
}

Ref<AcadEntity> Acad_GetEntityOfType(Context& cx, std::string_view prompt, std::string_view typePattern)
{
    while (auto entity = cx.utility().GetEntity(prompt.empty() ? "" : onNewLine(prompt))) {
        if (typePattern.empty() || like(toUpper(entity->ObjectName()), toUpper(typePattern)))
            return entity;
        cx.utility().Prompt(fmt::format("\rNur Elemente des Typs '{}' zugelassen", typePattern));
    }
    return nullptr;
}

void closingMessage(Context& cx, std::string_view text)
{
    cx.utility().Prompt(fmt::format("\r{}\r\nBefehl: ", text));
}

void sayRefusal(Context& cx, const std::function<void()>& work)
{
    try {
        work();
    } catch (const HostError& error) {
        closingMessage(cx, error.what());
    }
}

void Acad_ProgressPrompt(Context& cx, int every, bool done, std::string_view text)
{
    ProgressRow& row = cx.progress;
    AcadUtility& utility = cx.utility();
    if (done) {
        utility.Prompt(wipedRow());
        closingMessage(cx, fmt::format("{} fertig", text.empty() ? row.title : text));
        row.title.clear();
        return;
    }

    if (!text.empty() && text != row.title) {
        row.title = text;
        utility.Prompt(onNewLine(text) + "\r\n");
    }
    if (row.marks >= marksPerRow) {
        row.calls = row.marks = 0;
        utility.Prompt(wipedRow() + '\r');
    }
    if (++row.calls % std::max(every, 1) == 0)
        utility.Prompt(onNewLine(std::string(++row.marks, '#')));
}

Progress::Progress(Context& cx, std::string_view title)
    : AtScopeEnd([&cx] { Acad_ProgressPrompt(cx, 1, true, ""); }), m_cx(cx)
{
    Acad_ProgressPrompt(cx, 10, false, title);
}

void Progress::step() const
{
    Acad_ProgressPrompt(m_cx, 1, false, "");
}

bool Acad_IsBusy(Context& cx, int waitSeconds, int intervalSeconds, bool showMessage)
{
    const Ref<AcadState> state = cx.AcadAppState;
    if (!state)
        return true;

    const int interval = std::max(intervalSeconds, 1);
    for (int waited = 0; waited < std::abs(waitSeconds) && !state->IsQuiescent(); waited += interval)
        cx.system.clock.Wait(std::chrono::seconds(interval));
    if (state->IsQuiescent())
        return false;

    if (showMessage)
        showBox(cx, BoxKind::Notice, "Ein AutoCAD-Befehl ist aktiv, es kann nicht fortgesetzt werden");
    return true;
}

} // namespace vexa
