#include "symbols/picking.h"

#include "foundation/lisp_bridge.h"
#include "platform/numbers.h"
#include "platform/text.h"

#include <fmt/core.h>

namespace vexa {
namespace {

constexpr std::string_view unsuitable =
    "\rgezeigtes Element kann nicht als Signaturbasis verwendet werden\r\n";

bool isFlatPolyline(const Ref<AcadEntity>& entity)
{
    return as<AcadLWPolyline>(entity) || as<AcadPolyline>(entity);
}

Ref<AcadEntity> knownOrPicked(Context& cx, Ref<AcadEntity> known, std::string_view prompt)
{
    return known ? std::move(known) : cx.utility().GetEntity(fmt::format("\r\n{}", prompt));
}

Ref<AcadEntity> secondFace(Symbols& symbols, const AcadEntity& first)
{
    Context& cx = symbols.cx;
    const auto last = symbols.SigLastWallWidth != 0 ? std::optional(symbols.SigLastWallWidth) : std::nullopt;
    const auto width = cx.utility().GetDistance(
        last ? fmt::format("\rMauerbreite <{}>: ", fixedText(*last, 2, DecimalMark::Point))
             : "\rMauerbreite: ",
        last);
    if (!width)
        return nullptr;
    symbols.SigLastWallWidth = *width;
    const auto side = cx.utility().GetPoint("Seite fuer Mauerbreite: ");
    if (!side)
        return nullptr;

    const std::size_t before = cx.modelSpace().Count();
    cx.doc().SendCommand(fmt::format("_offset\r{}\r(handent {})\r_none *{},{}\r\r", lispNumber(*width),
                                     lispString(first.Handle()), lispNumber(side->x), lispNumber(side->y)));
    for (const auto& surplus : cx.modelSpace().Items(before + 1))
        surplus->Delete();
    const Entities added = cx.modelSpace().Items(before);
    return added.empty() ? nullptr : added.front();
}

} // namespace

std::optional<BaseLines> Sig_PickBaseLines(Symbols& symbols, BaseLines lines, SecondLine second)
{
    Context& cx = symbols.cx;
    lines.first = knownOrPicked(cx, lines.first, "Polylinie 1 zeigen: ");
    if (!isFlatPolyline(lines.first)) {
        cx.utility().Prompt(lines.first ? unsuitable : "");
        return {};
    }
    if (second == SecondLine::None)
        return BaseLines{lines.first};

    const bool offset = !lines.second && second == SecondLine::Offset;
    lines.second =
        offset ? secondFace(symbols, *lines.first) : knownOrPicked(cx, lines.second, "Polylinie 2 zeigen: ");
    if (!lines.second || lines.second->ObjectID() == lines.first->ObjectID())
        return {};
    if (!isFlatPolyline(lines.second)) {
        cx.utility().Prompt(fmt::format("{}Befehl: ", unsuitable));
        return {};
    }
    return lines;
}

Ref<AcadEntity> Sig_PickGuideLine(Context& cx, Ref<AcadEntity> line)
{
    line = knownOrPicked(cx, std::move(line), "Führungspolylinie zeigen: ");
    return isFlatPolyline(line) ? line : nullptr;
}

std::optional<BaseLines> Sig_PickAreaBoundaryAndPoint(Context& cx, BaseLines elements,
                                                      const TypeVerkehr_FlaecheConfig& type)
{
    elements.first = knownOrPicked(cx, elements.first, "Flaechengrenze zeigen: ");
    if (!isFlatPolyline(elements.first))
        return {};
    while (!elements.second) {
        const auto block = as<AcadBlockReference>(knownOrPicked(cx, nullptr, "Flaechenpunkt zeigen: "));
        if (!block)
            return {};
        if (equalsIgnoreCase(block->Name(), type.DirectionBlName_Internal()))
            elements.second = block;
        else
            cx.utility().Prompt("\rFalscher Block selektiert!\r");
    }
    return elements;
}

} // namespace vexa
