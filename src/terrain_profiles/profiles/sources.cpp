/*
 * Finds what a profile is to show, either as survey point entities or as samples of the surface.
 * Profiles_GetPoints asks for a keyword and takes one of three ways; an empty or unknown answer
 * gives empty sources. Picking toggles blocks in a copy of the given members, while the search by
 * distance filters the point collection against the axis.
 */
#include "terrain_profiles/profiles/sources.h"

#include "foundation/command_line.h"
#include "foundation/geometry.h"
#include "platform/text.h"
#include "points/catalogue.h"
#include "points/collection.h"
#include "terrain_profiles/profiles/axis.h"
#include "terrain_profiles/terrain.h"

#include <algorithm>

namespace vexa {
namespace {

/// Keeps the rounding of large coordinates from dropping a point at exactly the distance asked for.
constexpr double distanceTolerance = 1e-7;

std::string askForWay(Profiles& profiles)
{
    // The surface is left out of both the keywords and the prompt where LdtMissing is set. The
    // answer is turned to upper case, so Profiles_GetPoints must compare with capitals.
    const bool offerSurface = !profiles.terrain.LdtMissing;
    AcadUtility& utility = profiles.cx.utility();
    utility.InitializeUserInput(AcadUtility::anyInput, offerSurface ? "Zeigen maximalAbstand Gelaende Gelände"
                                                                    : "Zeigen maximalAbstand");
    const auto answer = utility.GetKeyword(
        offerSurface ? "\rPunkte definieren über [Zeigen/maximalAbstand zu achse/aus Gelaende gerechnet]: "
                     : "\rPunkte definieren über [Zeigen/maximalAbstand zu achse]: ");
    return toUpper(answer.value_or(""));
}

void highlight(const Entities& entities, bool on)
{
    for (const auto& entity : entities)
        entity->Highlight(on);
}

} // namespace

ProfileSources Profiles_GetPoints(Profiles& profiles, const AcadEntity& axis)
{
    const std::string way = askForWay(profiles);
    if (way == "ZEIGEN")
        return {.entities = Profiles_GetPointsBySelection(profiles, {})};
    if (way == "ABSTAND" || way == "MAXIMALABSTAND")
        return {.entities = Profiles_GetPointsFromVexaPointsByDist(profiles, axis)};
    if (way == "GELAENDE" || way == "GELÄNDE")
        return {.samples = Profiles_GetPointsFromSurface(profiles, axis)};
    return {};
}

Entities Profiles_GetPointsBySelection(Profiles& profiles, const Entities& members)
{
    Entities chosen = members;
    highlight(chosen, true);

    AcadUtility& utility = profiles.cx.utility();
    while (const auto block = as<AcadBlockReference>(utility.GetEntity("\rVermessungpunkt wählen: "))) {
        if (!Block_IsVexaPoint(profiles.points, block->Name()))
            continue;
        // Members are matched by ObjectID, as two references can stand for the same entity. If
        // nothing was erased, the block was not yet a member and is added; picking it again takes
        // it out.
        const bool wasChosen = std::erase_if(chosen, [&](const auto& member) {
                                   return member->ObjectID() == block->ObjectID();
                               }) > 0;
        if (!wasChosen)
            chosen.push_back(block);
        // A block that is taken out must lose its highlight here, because the closing call reaches
        // just those still chosen.
        block->Highlight(!wasChosen);
    }
    highlight(chosen, false);
    return chosen;
}

Entities Profiles_GetPointsFromVexaPointsByDist(Profiles& profiles, const AcadEntity& axis)
{
    Context& cx = profiles.cx;
    const double distance = cx.utility().GetDistance("\rAbstand zu Achse angeben: ").value_or(0);
    if (distance <= 0)
        return {};
    if (!Point_GetPointCollection(profiles.points, {.heightOnly = true})) {
        closingMessage(cx, "Fehler bei PunktCollection (Profiles_GetPointsFromVexaPointsByDist)");
        return {};
    }
    if (profiles.points.PointCollection.size() < 2) {
        closingMessage(cx, "zu wenig Punkte innerhalb angegebener Distanz zu Achse");
        return {};
    }

    // With 5 asked for, a point 5.00000005 away still counts. The box grows by the same reach, so
    // it does not drop a point that the exact test would keep.
    const double reach = distance + distanceTolerance;
    const Box surroundings = grown(axis.GetBoundingBox(), reach);
    Entities found;
    for (const TypeVexaPoint& point : profiles.points.PointCollection) {
        const Point3 position = point.position();
        const bool near = overlap(surroundings, {position, position});
        // The box test comes first to spare distant points the costlier search for the nearest
        // place on the axis. A point for which none is found is left out.
        const auto foot = near ? axisPointNear(cx, axis, position) : std::nullopt;
        if (foot && Geom_Distance2D(position, *foot) <= reach)
            found.push_back(cx.doc().HandleToObject(point.AcadHandle));
    }
    return found;
}

} // namespace vexa
