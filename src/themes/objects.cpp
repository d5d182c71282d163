/*
 * Makes the base objects for a theme and has them drawn. Rix_CreateObjects looks up the theme and
 * goes through polygons, lines and the node as its flags ask; polygon boundaries are searched
 * around points or picked by the user. On each path the objects are first put on the base layers
 * and given the theme's record, and only then does Rix_ApplyDrawFunctions run.
 */
#include "themes/objects.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/layers.h"
#include "themes/draw_functions.h"
#include "themes/outlines.h"

namespace vexa {
namespace {

void putOnBaseLayer(AcadEntity& object, std::string_view layer)
{
    attempt([&] { object.SetLayer(layer); });
    attempt([&] {
        object.SetColor(acByLayer);
        object.SetLinetype("BYLAYER");
    });
}

void Rix_CreatePolygonObject(Themes& themes, const Entities& boundaries, const cRixTheme& theme)
{
    Context& cx = themes.cx;
    if (boundaries.empty())
        return;
    Acad_CreateLayer(cx, theme.BaseLayer, {});
    Acad_CreateLayer(cx, theme.BaseLayerIslands, {});
    // Position 0 is the outer boundary and the rest are islands. Both callers keep this order, and
    // the hatch and the merge of outlines rely on it.
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        AcadEntity& boundary = *boundaries[i];
        putOnBaseLayer(boundary, i == 0 ? theme.BaseLayer : theme.BaseLayerIslands);
        attempt([&] { boundary.SetLineweight(hostLineweight(Config_GetRixGisLineweight(cx))); });
        theme.CreateEEDData(cx, boundary, {}, i == 0 ? Boundary::Outer : Boundary::Island);
    }
    Rix_ApplyDrawFunctions(themes, boundaries, theme);
}

void Rix_CreateLineObject(Themes& themes, const Ref<AcadEntity>& object, const cRixTheme& theme)
{
    Context& cx = themes.cx;
    // The weight goes on the layer, in hundredths: 0.25 mm becomes 25. The object takes it by
    // layer, while a polygon's boundaries get it directly.
    Acad_CreateLayer(cx, theme.BaseLayer, {.lineweight = Config_GetRixGisLineweight(cx) * 100});
    putOnBaseLayer(*object, theme.BaseLayer);
    attempt([&] { object->SetLineweight(acLnWtByLayer); });
    theme.CreateEEDData(cx, *object, {});
    Rix_ApplyDrawFunctions(themes, {object}, theme);
}

void createFromBoundaries(Themes& themes, const cRixTheme& theme)
{
    Context& cx = themes.cx;
    const auto ask = [&](std::string_view prompt) {
        return as<AcadAnyPolyline>(Acad_GetEntityOfType(cx, prompt, "AcDbPolyline"));
    };
    while (const auto outer = ask("GrenzPolylinie selektieren: ")) {
        if (!outer->Closed()) {
            cx.utility().Prompt("\rGrenze ist keine geschlossene Polylinie");
            continue;
        }
        // The picked polylines themselves become the base objects and change layer, unlike the
        // search from a point, which draws new ones.
        Entities boundaries{outer};
        while (const auto island = ask("Insel selektieren: "))
            boundaries.push_back(island);
        Rix_CreatePolygonObject(themes, boundaries, theme);
    }
}

/// From points inside the areas or, where the user gives none, from their boundaries.
void createPolygons(Themes& themes, const cRixTheme& theme)
{
    bool anyPoint = false;
    while (const auto point = Acad_GetPoint(themes.cx, "Punkt für Objekterstellung zeigen")) {
        // Set even where the search finds no boundary, so a miss does not lead on to the picking
        // of boundaries.
        anyPoint = true;
        Rix_CreatePolygonObject(themes, Rix_GetBoundaryAtPoint(themes.cx, *point, "*"), theme);
    }
    if (!anyPoint)
        createFromBoundaries(themes, theme);
}

} // namespace

void Rix_CreateObjects(Themes& themes, std::string_view themeKey)
{
    Context& cx = themes.cx;
    const cRixTheme* found = themes.RixActiveThemes.find(themeKey);
    if (!found || !cx.doc().ModelSpaceIsActive())
        return;

    // The dialog stays open at the prompts, and a tick there replaces the active themes.
    const cRixTheme theme = *found;
    const ForwardingOff forwardingOff(cx);
    const UndoStep undoStep(cx);
    if (theme.IsPolygon)
        createPolygons(themes, theme);
    if (theme.IsArc)
        while (const auto line = Acad_GetEntityOfType(cx, "Poly-/Linie selektieren: ", "*line"))
            Rix_CreateLineObject(themes, line, theme);
    if (theme.IsNode) {
        // A node asks for nothing: a point at the origin serves as the base object, and its guard
        // must last until the draw functions have read it.
        const auto node = cx.modelSpace().AddPoint({});
        const TemporaryEntity temporary(node);
        Rix_CreateLineObject(themes, node, theme);
    }
}

} // namespace vexa
