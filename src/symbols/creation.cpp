#include "symbols/creation.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/drawing_properties.h"
#include "foundation/layers.h"
#include "foundation/locks.h"
#include "foundation/messages.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "symbols/sampling.h"

#include <fmt/core.h>

namespace vexa {
namespace {

std::string variable(const SymbolKind& kind, std::string_view name)
{
    return fmt::format("{}_{}", kind.variablePrefix, name);
}

LayerChoice configuredLayer(const Context& cx, int field)
{
    return {cx.form().text(indexed("TXT_Config_SigLayer", field)),
            wholeNumberField(cx, indexed("TXT_Config_SigLayer", field + 1))};
}

void create(Symbols& symbols, const SymbolKind& kind, const SymbolRequest& request)
{
    Context& cx = symbols.cx;
    const auto lines =
        Sig_PickBaseLines(symbols, request.lines, request.byWidth ? SecondLine::Offset : kind.secondLine);
    if (!lines)
        return;
    SymbolTarget target{request.record ? *request.record : lastUsed(cx, kind)};
    target.record.SigTypeOption = kind.acceptedOption(request.option.value_or(target.record.SigTypeOption));
    requireFeasible(cx, kind, *lines, target.record);

    if (Config_GetSigLayerChange2(cx)) {
        const LayerChoice layer = configuredLayer(cx, kind.firstLayerField + 2);
        Acad_EnsureLayer(cx, layer.name, layer.color, {.makeCurrent = true});
    }
    requireUnlockedCurrentLayer(cx);
    if (!startSymbol(cx, *lines, target.record))
        return;
    saveLastUsed(cx, kind, target.record);

    target.record.SigSelOrder = 0;
    kind.generate(cx, *lines, target);
    if (Config_GetSigLayerChange(cx))
        for (const auto& line : lines->present())
            moveToLayer(cx, *line, configuredLayer(cx, kind.firstLayerField));
}

} // namespace

bool startSymbol(Context& cx, const BaseLines& lines, TypeVexaSigXData& record)
{
    const LayersUnlocked unlocked(cx, lines.present());
    const auto group = Sig_CreateGroup(cx, record.SigType, lines.first->Handle());
    if (group)
        Sig_TagBaseLines(lines, record, *group);
    return group != nullptr;
}

void moveToLayer(Context& cx, AcadEntity& entity, const LayerChoice& layer)
{
    const std::string name = Acad_EnsureLayer(cx, layer.name, layer.color);
    // What is already in place needs no edit, which its layer's lock would refuse.
    if (entity.Color() == acByLayer && equalsIgnoreCase(entity.Layer(), name))
        return;
    entity.SetColor(acByLayer);
    entity.SetLayer(name);
}

Ref<AcadLine> SymbolTarget::addLine(Context& cx, Point3 from, Point3 to) const
{
    auto line = cx.modelSpace().AddLine(from, to);
    Sig_SetXData(*line, record);
    return line;
}

void createSymbol(Symbols& symbols, const SymbolKind& kind, const SymbolRequest& request)
{
    Context& cx = symbols.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope state(cx);
    try {
        create(symbols, kind, request);
    } catch (const HostError& error) {
        if (kind.failureText.empty() || dynamic_cast<const TooManyElements*>(&error))
            closingMessage(cx, error.what());
        else
            showBox(cx, BoxKind::Plain, fmt::format("{}{}", kind.failureText, error.what()));
    }
}

void requireFeasible(Context& cx, const SymbolKind& kind, const BaseLines& lines,
                     const TypeVexaSigXData& record)
{
    kind.readSettings(cx, record);
    if (lines.first)
        requireFeasibleSpacing(cx, *lines.first, cx.planToDrawing(record.SigDist) / kind.elementsPerPosition);
}

TypeVexaSigXData lastUsed(Context& cx, const SymbolKind& kind)
{
    return {.SigType = std::string(kind.type),
            .SigTypeOption = integerOf(DwgVar_Get(cx, variable(kind, "SigTypeOption"), 0)).value_or(0),
            .SigDist =
                numberOf(DwgVar_Get(cx, variable(kind, "SigDist"), kind.defaultSpacing(cx))).value_or(0),
            .SigAppVersion = kind.version};
}

void saveLastUsed(Context& cx, const SymbolKind& kind, const TypeVexaSigXData& record)
{
    DwgVar_Save(cx, variable(kind, "SigTypeOption"), record.SigTypeOption);
    DwgVar_Save(cx, variable(kind, "SigDist"), record.SigDist);
}

} // namespace vexa
