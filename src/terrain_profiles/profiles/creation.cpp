/*
 * Leads from an axis and its height sources to a finished profile. The interactive overload
 * gathers both and passes them to the other one, which series of profiles also call directly. That
 * one works out the points, settles the base point, tags the axis, draws the profile line and then
 * the diagram around it. A step that yields nothing ends the run.
 */
#include "terrain_profiles/profiles/creation.h"

#include "foundation/command_line.h"
#include "terrain_profiles/profiles/axis.h"
#include "terrain_profiles/profiles/diagram.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/sources.h"

namespace vexa {

void Profile_Create(Profiles& profiles)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope drawingState(cx);

    const auto axis = cx.utility().GetEntity("Achse wählen: ");
    if (!axis)
        return;
    if (!isAxisKind(*axis))
        return reportWrongAxisKind(cx);
    const ProfileSources sources = Profiles_GetPoints(profiles, *axis);
    if (sources.empty())
        return closingMessage(cx, "Keine Punktdefinition(en) fuer Gelaende/Profil!");
    Profile_Create(profiles, *axis, sources, {rememberedStyle(cx)}, std::nullopt);
}

void Profile_Create(Profiles& profiles, AcadEntity& axis, const ProfileSources& sources,
                    ProfileSettings settings, std::optional<Point3> basePoint)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope drawingState(cx);

    ProfilePoints points = Profiles_CreateProfilePoints(profiles, axis, sources);
    if (points.empty())
        return;
    if (!basePoint)
        basePoint = Acad_GetPoint(cx, "Startpunkt der Profillinie: ");
    // Still empty here means that no point was given. The axis has not been tagged yet at this
    // stage.
    if (!basePoint)
        return;
    settings.HandleOfAxis = axis.Handle();
    // The base point counts in plan only, so a picked height is dropped.
    settings.BasePoint = {basePoint->x, basePoint->y, 0};
    settings.BaseHeight = baseHeightFor(points);

    const auto profileId = ProfileEED_CreateAxisTag(cx, axis);
    if (!profileId)
        return closingMessage(cx,
                              "Achse kann nicht verwendet werden (Layer gesperrt?), kein Profil erzeugt!");
    // Set up as soon as the id exists, so it runs on each way out from here, also when no line
    // could be drawn.
    const AtScopeEnd purge([&] { Profile_Purge(cx, *profileId); });
    const auto line = Profile_CreateLine(cx, *profileId, points, settings);
    if (!line)
        return;

    tagPoints(cx, sources.entities, *profileId);
    addTerrainPoints(cx, *profileId, sources.samples);
    // The points are moved away here, so whatever reads them has to come earlier. The diagram
    // reads the line's vertices, which is why the line must exist first.
    Profile_DrawDiagram(cx, {*profileId, line, std::move(points), {}, settings});
    rememberStyle(cx, settings);
}

} // namespace vexa
