/*
 * Fills named selection sets by layer, type, application or window, and counts what they hold. The
 * fill functions do not clear the set, so several can be combined after SelSet_GetOrCreate has
 * emptied it. entitiesWithXData runs the whole cycle with a set of its own and hands out just the
 * entities.
 */
#include "foundation/selection_sets.h"

#include "foundation/scopes.h"
#include "platform/text.h"

namespace vexa {
namespace {

std::size_t select(AcadSelectionSet& set, const SelectionFilter& filter, SelectFrom from)
{
    if (from == SelectFrom::Screen)
        set.SelectOnScreen(filter);
    else
        set.SelectAll(filter);
    return set.Count();
}

} // namespace

Ref<AcadSelectionSet> SelSet_GetOrCreate(Context& cx, std::string_view name)
{
    auto set = cx.doc().SelectionSets().Add(name);
    // The name may still hold entities from an earlier use.
    set->Clear();
    return set;
}

std::size_t SelSet_SelectAllOnLayers(AcadSelectionSet& set, std::string_view layers)
{
    // An empty filter would admit the whole drawing.
    for (const std::string& layer : split(layers, ";"))
        if (!layer.empty())
            set.SelectAll({.layer = layer});
    return set.Count();
}

std::size_t SelSet_SelectByType(AcadSelectionSet& set, std::string_view type, SelectFrom from)
{
    return select(set, {.type = std::string(type)}, from);
}

std::size_t SelSet_SelectByXDataApp(AcadSelectionSet& set, std::string_view application, SelectFrom from)
{
    // With no application name nothing is selected and the present count comes back.
    return application.empty() ? set.Count() : select(set, {.application = std::string(application)}, from);
}

std::size_t SelSet_SelectCrossing(Context& cx, AcadSelectionSet& set, std::string_view layer,
                                  std::string_view type, Point3 corner, Point3 opposite)
{
    cx.doc().ZoomWindow(corner, opposite);
    // Without a layer nothing is added, though the view has already been zoomed.
    if (!layer.empty())
        set.SelectCrossing(corner, opposite, {.type = std::string(type), .layer = std::string(layer)});
    return set.Count();
}

Entities entitiesWithXData(Context& cx, std::string_view application)
{
    const auto set = SelSet_GetOrCreate(cx, "Vexa_XData");
    // Runs after the result of Items() has been built and before `set` is released, also when the
    // selection throws.
    const AtScopeEnd removal([&] { set->Delete(); });
    SelSet_SelectByXDataApp(*set, application);
    return set->Items();
}

} // namespace vexa
