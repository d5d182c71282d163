#include "symbols/markings.h"

#include "foundation/blocks.h"
#include "foundation/classification.h"
#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/groups.h"
#include "foundation/layers.h"
#include "foundation/lisp_bridge.h"
#include "foundation/locks.h"
#include "symbols/creation.h"
#include "symbols/sampling.h"

#include <fmt/core.h>

namespace vexa {
namespace {

constexpr std::string_view areaTypeList = "COMB_Verkehr_BodenMarkierungen_Flaechen_Typ";
constexpr std::string_view clippingLayer = "VexaTempFrozen";

template <class Type>
const Type* chosenType(const Symbols& symbols, std::optional<int> id, std::string_view list)
{
    return Verkehr_GetConfig<Type>(symbols.VerkehrConfigs, id ? id : chosenTrafficId(symbols.cx, list));
}

template <class Type>
const Type& storedType(const Symbols& symbols, const TypeVexaSigXData& record)
{
    const int id = record.SigTypeOption;
    const Type* type =
        Verkehr_GetConfig<Type>(symbols.VerkehrConfigs, symbols.VerkehrConfigs.types.contains(id) ? id : 0);
    if (!type)
        throw HostError(fmt::format("Der Markierungstyp {} ist in VerkehrFormats.dat nicht definiert", id));
    return *type;
}

bool isDashed(const TypeVerkehr_LineConfig& type)
{
    return type.DistA > 0 && type.DistB > 0;
}

void requireFeasible(Context& cx, const TypeVerkehr_LineConfig& type, const Ref<AcadEntity>& guideLine)
{
    if (guideLine && isDashed(type))
        requireFeasibleSpacing(cx, *guideLine,
                               std::min(Config_GetVerkehrSigSize0(cx), type.DistA + type.DistB));
}

/// The record of the marking that is begun; nothing where it cannot be.
std::optional<TypeVexaSigXData> startMarking(Context& cx, std::string_view kind, int id,
                                             const BaseLines& lines,
                                             const std::optional<TypeVexaSigXData>& stored)
{
    TypeVexaSigXData record =
        stored.value_or(TypeVexaSigXData{.SigType = std::string(kind), .SigAppVersion = 2});
    record.SigTypeOption = id;
    requireUnlockedCurrentLayer(cx);
    return startSymbol(cx, lines, record) ? std::optional(record) : std::nullopt;
}

/// The configured layer where elements go to theirs, else the current one.
std::string layerFor(Context& cx, const LayerChoice& layer)
{
    if (!Config_GetSigLayerChange2(cx) || layer.name.empty())
        return cx.SavedActiveLayer->Name();
    return Acad_EnsureLayer(cx, layer.name, layer.color);
}

/// A copy that is a member of none of the original's symbols and profiles.
Ref<AcadAnyPolyline> parallelTo(const AcadEntity& guideLine, double offset)
{
    const Entities parallels =
        offset == 0 ? Entities{guideLine.Copy()} : Acad_OffsetAndMove(guideLine, offset);
    for (std::size_t i = 1; i < parallels.size(); ++i)
        parallels[i]->Delete();
    if (parallels.empty())
        return nullptr;
    for (const Type3VexaObjectInfo& membership :
         ObjectEvents_GetObjectInfos(nullptr, parallels.front()->GetXData("")))
        clearXData(*parallels.front(), membership.GroupID);
    return as<AcadAnyPolyline>(parallels.front());
}

void SigVerkehrLinie_Draw(Context& cx, const AcadEntity& guideLine, const TypeVerkehr_LineConfig& type,
                          const TypeVexaSigXData& record)
{
    const auto finish = [&](AcadAnyPolyline& line, double width, const std::string& layer) {
        Sig_SetXData(line, record);
        attempt([&] { line.SetConstantWidth(width); });
        attempt([&] { line.SetLayer(layer); });
    };
    const auto main = parallelTo(guideLine, type.DistE);
    if (!main)
        return;
    const TemporaryEntity replacedByDashes(isDashed(type) ? main : nullptr);
    const std::string mainLayer = layerFor(cx, type.mainLayer);
    if (!isDashed(type))
        finish(*main, type.DistC, mainLayer);
    if (const auto second = type.DistD > 0 && type.DistF != 0 ? parallelTo(guideLine, type.DistF) : nullptr)
        finish(*second, type.DistD, layerFor(cx, type.secondLayer));

    // Only whole dashes are drawn.
    for (double from = 0; isDashed(type); from += type.DistA + type.DistB) {
        const auto points =
            Sig_GetPointsAlongCurve(cx, *main, from, from + type.DistA, Config_GetVerkehrSigSize0(cx));
        if (points.size() < 2)
            break;
        finish(*cx.modelSpace().AddLightWeightPolyline(points), type.DistC, mainLayer);
    }
}

void SigVerkehrFlaeche_Draw(Context& cx, const BaseLines& elements, const TypeVerkehr_FlaecheConfig& type,
                            const TypeVexaSigXData& record)
{
    Ref<AcadLWPolyline> outline;
    if (const auto points =
            Sig_GetPointsAlongCurve(cx, *elements.first, 0, {}, Config_GetVerkehrSigSize1(cx));
        points.size() >= 2) {
        outline = cx.modelSpace().AddLightWeightPolyline(points);
        outline->SetClosed(true);
        Sig_SetXData(*outline, record);
        attempt([&] { outline->SetLayer(layerFor(cx, type.outlineLayer)); });
    }

    const auto direction = as<AcadBlockReference>(elements.second);
    const auto pattern = direction ? Block_Insert(cx, type.XrefBlName_Internal(), direction->InsertionPoint(),
                                                  type.XrefBlScale, direction->Rotation())
                                   : nullptr;
    if (!pattern)
        return;
    Sig_SetXData(*pattern, record);

    // The pattern is out of sight until it is clipped, and is then never left on the frozen layer.
    if (Config_GetSigLayerChange2(cx))
        pattern->SetLayer(Acad_EnsureLayer(cx, clippingLayer, acByBlock, {.freeze = true}));
    if (outline) {
        cx.doc().SendCommand(fmt::format("(Vexa_ClipSig {} {})\r", lispString(pattern->Handle()),
                                         lispString(outline->Handle())));
        attempt([&] { outline->SetVisible(false); });
    }
    attempt([&] { pattern->SetLayer(layerFor(cx, type.patternLayer)); });
}

} // namespace

void Verkehr_LineMarking_Create(Symbols& symbols, const Ref<AcadEntity>& guideLine, std::optional<int> id)
{
    if (const auto* type = chosenType<TypeVerkehr_LineConfig>(symbols, id, lineTypeList))
        sayRefusal(symbols.cx, [&] { SigVerkehrLinie_Create(symbols.cx, *type, guideLine); });
}

void Verkehr_DirectionBlock_Create(Symbols& symbols, std::optional<int> id)
{
    Context& cx = symbols.cx;
    const auto* type = chosenType<TypeVerkehr_FlaecheConfig>(symbols, id, areaTypeList);
    const auto point = type ? cx.utility().GetPoint("Einfügepunkt für Richtungsblock angeben") : std::nullopt;
    const auto angle =
        point ? cx.utility().GetAngle("Richtung zeigen: ", cx.doc().WorldToUser(*point)) : std::nullopt;
    if (const auto block =
            angle ? Block_Insert(cx, type->DirectionBlName, *point, type->DirectionBlScale, *angle) : nullptr)
        attempt([&] { moveToLayer(cx, *block, type->directionLayer); });
}

void Verkehr_AreaMarking_Create(Symbols& symbols, std::optional<int> id, const Ref<AcadEntity>& boundary)
{
    if (const auto* type = chosenType<TypeVerkehr_FlaecheConfig>(symbols, id, areaTypeList))
        sayRefusal(symbols.cx, [&] { SigVerkehrFlaeche_Create(symbols.cx, *type, {boundary}); });
}

const TypeVerkehr_LineConfig& lineTypeToRebuild(Symbols& symbols, const BaseLines& lines,
                                                const TypeVexaSigXData& record)
{
    const auto& type = storedType<TypeVerkehr_LineConfig>(symbols, record);
    requireFeasible(symbols.cx, type, lines.first);
    return type;
}

const TypeVerkehr_FlaecheConfig& areaTypeToRebuild(Symbols& symbols, const BaseLines& elements,
                                                   const TypeVexaSigXData& record)
{
    if (elements.first)
        requireFeasibleSpacing(symbols.cx, *elements.first, Config_GetVerkehrSigSize1(symbols.cx));
    return storedType<TypeVerkehr_FlaecheConfig>(symbols, record);
}

void SigVerkehrLinie_Create(Context& cx, const TypeVerkehr_LineConfig& type, Ref<AcadEntity> guideLine,
                            const std::optional<TypeVexaSigXData>& stored)
{
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope state(cx);
    guideLine = Sig_PickGuideLine(cx, std::move(guideLine));
    requireFeasible(cx, type, guideLine);
    const auto record =
        guideLine ? startMarking(cx, markingLineKind, type.ID, {guideLine}, stored) : std::nullopt;
    if (!record)
        return;
    if (Config_GetSigLayerChange(cx))
        attempt([&] { moveToLayer(cx, *guideLine, type.guideLayer); });

    // The lines begin as copies of the guide line, on its layer.
    const LayersUnlocked unlocked(cx, {guideLine});
    SigVerkehrLinie_Draw(cx, *guideLine, type, *record);
}

void SigVerkehrFlaeche_Create(Context& cx, const TypeVerkehr_FlaecheConfig& type, const BaseLines& known,
                              const std::optional<TypeVexaSigXData>& stored)
{
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope state(cx);
    const auto elements = Sig_PickAreaBoundaryAndPoint(cx, known, type);
    if (!elements)
        return;
    requireFeasibleSpacing(cx, *elements->first, Config_GetVerkehrSigSize1(cx));
    const auto record = startMarking(cx, markingAreaKind, type.ID, *elements, stored);
    if (!record)
        return;
    if (Config_GetSigLayerChange(cx))
        attempt([&] { moveToLayer(cx, *elements->first, type.boundaryLayer); });
    if (Config_GetSigLayerChange2(cx))
        attempt([&] { moveToLayer(cx, *elements->second, type.directionLayer); });
    SigVerkehrFlaeche_Draw(cx, *elements, type, *record);
}

} // namespace vexa
