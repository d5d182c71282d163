#include "dialog/drawing_settings.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/drawing_properties.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/selection_sets.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "points/writer.h"
#include "symbols/raster.h"
#include "symbols/rebuild.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/update.h"

#include <fmt/core.h>

namespace vexa {
namespace {

bool isOwnStyle(std::string_view name)
{
    return toUpper(name).starts_with("VEXA");
}

void rescaleDimensionStyles(Context& cx)
{
    AcadDocument& doc = cx.doc();
    const AtScopeEnd restore([&doc, active = doc.ActiveDimStyle()] {
        if (active)
            doc.SetActiveDimStyle(*active);
    });
    for (const auto& style : doc.DimStyles().Items()) {
        if (!isOwnStyle(style->Name()))
            continue;
        attempt([&] {
            doc.SetActiveDimStyle(*style);
            doc.SetVariable("DIMSCALE", cx.planToDrawing(1));
            style->CopyFromDocument();
        });
    }
}

void rescaleDimensions(Context& cx)
{
    const auto set = SelSet_GetOrCreate(cx, "Vexa_Dim");
    SelSet_SelectByType(*set, "DIMENSION");
    for (const auto& entity : set->Items())
        if (const auto dimension = as<AcadDimension>(entity); dimension && isOwnStyle(dimension->StyleName()))
            attempt([&] { dimension->SetScaleFactor(cx.planToDrawing(1)); });
}

/// Nothing where the field is empty: the drawing then keeps its line-type scale.
std::optional<double> linetypeScale(const Context& cx)
{
    constexpr std::string_view field = "TXT_DWGProperties_LTScale";
    if (trim(cx.form().text(field)).empty())
        return std::nullopt;
    return numberField(cx, field, smallestPlanFactor, largestPlanFactor);
}

} // namespace

void applyScale(Context& cx, std::string_view text)
{
    const double scale = parseNumber(text).value_or(0);
    if (!isSensibleScale(scale)) {
        // A point is no decimal mark here, and 1.000 may well be meant as a thousand.
        const bool withPoint = contains(text, ".") && parseEitherMark(text);
        const std::string wanted = withPoint
                                       ? "eine Zahl ohne Punkt angeben, Dezimalstellen nach einem Komma"
                                       : fmt::format("eine Zahl von {} bis {} angeben",
                                                     numberText(smallestScale), numberText(largestScale));
        showBox(cx, BoxKind::Error,
                fmt::format("Als Maßstab 1:n bitte für n {}. Es bleibt 1:{}.", wanted,
                            numberText(Config_GetDWGMassStab(cx))));
        return;
    }
    const UndoStep undoStep(cx);
    DWGProps_Set(cx, scale, KVT_NET_GetUserName(cx));
    DwgVar_Save(cx, "DWGMassStab", std::string(text));
}

void adaptToScale(Subsystems& subsystems)
{
    Context& cx = subsystems.cx;
    // What the fields say is read before anything changes: a point without a record gets the decimals.
    std::optional<double> linetypes;
    try {
        Config_GetDezimalPlacesHeight(cx);
        linetypes = linetypeScale(cx);
    } catch (const HostError& error) {
        showBox(cx, BoxKind::Error, fmt::format("Anpassen an Massstab nicht ausgeführt: {}", error.what()));
        return;
    }

    const ForwardingOff forwardingOff(cx);
    const UndoStep undoStep(cx);
    {
        const Progress progress(cx, "Anpassen an Massstab");

        rescalePoints(subsystems.points, [&] { progress.step(); });
        rescaleDimensionStyles(cx);
        rescaleDimensions(cx);
    }
    if (linetypes)
        attempt([&] { cx.doc().SetVariable("LTSCALE", cx.planToDrawing(*linetypes)); });
    cx.doc().Regen();
}

void snapToRaster(Subsystems& subsystems)
{
    Context& cx = subsystems.cx;
    const ForwardingOff forwardingOff(cx);
    const DialogHidden hidden(cx);
    const UndoStep undoStep(cx);
    const auto groups = GeomRaster_Apply(cx);
    for (const Type3VexaObjectInfo& group : groups) {
        cx.utility().Prompt("\rUpdating Group: " + group.GroupID);
        // The geometry has moved already, so one failure must not keep the other groups from following.
        sayRefusal(cx, [&] {
            if (group.GroupID.starts_with("VexaProf"))
                Profile_UpdateSelected(subsystems.profiles, Profile_GetLineFromGroup(cx, group.GroupID));
            else if (group.Object->Exists())
                Sig_Update(subsystems.symbols, group.Object);
        });
    }
    if (!groups.empty())
        cx.utility().Prompt("\r\nBefehl: ");
}

void reimportTemplate(Context& cx)
{
    if (Acad_IsBusy(cx))
        return;
    const auto path = Config_GetDefaultDWTFullName(cx);
    if (!path) {
        showBox(cx, BoxKind::Warning, "Vorlagedatei existiert nicht oder ist nicht angegeben (==>KONFIG)");
        return;
    }
    const UndoStep undoStep(cx);
    const TemporaryEntity reference(cx.modelSpace().InsertBlock({}, *path, {1, 1, 1}, 0));
}

} // namespace vexa
