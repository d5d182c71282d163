/*
 * Carries out the commands on existing profiles: the user picks lines, and the change is then made
 * mostly by an update of the diagram. Updating, picking points anew, stationing and dissolving
 * differ in the options they give to Profile_UpdateSelected. Manual points and copied settings are
 * first written to the drawing, and Profile_Update then rebuilds from them. The export leaves the
 * diagrams alone and just gathers lines for the table writer.
 */
#include "terrain_profiles/profiles/tools.h"

#include "foundation/command_line.h"
#include "foundation/configuration.h"
#include "foundation/files.h"
#include "foundation/geometry.h"
#include "platform/text.h"
#include "terrain_profiles/profiles/members.h"
#include "terrain_profiles/profiles/table_export.h"
#include "terrain_profiles/profiles/update.h"

namespace vexa {
namespace {

constexpr std::string_view linePrompt = "\rProfillinie wählen: ";
constexpr std::string_view sourcePrompt = "\rProfillinie wählen (QuellObjekt): ";
constexpr int snapToEndsAndIntersections = 33;

// Null stands for both an empty pick and a wrong one, but the complaint comes for the wrong one
// alone. Callers can therefore stop without a message of their own.
Ref<AcadEntity> pickProfileLine(Context& cx, std::string_view prompt,
                                std::string_view complaint = "Keine Profillinie gewählt.")
{
    auto line = cx.utility().GetEntity(prompt);
    if (!line || Profile_IsProfile(line))
        return line;
    closingMessage(cx, complaint);
    return nullptr;
}

Ref<AcadEntity> Profile_GetAxis(Context& cx, const AcadEntity& line)
{
    const auto settings = settingsToUpdate(cx, line);
    return settings ? cx.doc().HandleToObject(trim(settings->HandleOfAxis)) : nullptr;
}

std::optional<double> askStationOffset(Context& cx, const AcadEntity& axis)
{
    cx.utility().InitializeUserInput(AcadUtility::anyInput, "Punkt");
    // A station is the distance less the offset, so the offset is the negated start value: for a
    // start at 100 it is -100, and distance 0 shows 0 - (-100) = 100. Subtracting from 0 also
    // keeps an entry of 0 from becoming -0.0.
    if (const auto firstStation = cx.utility().GetReal(
            "Stationierung fuer Achsen-Anfangspunkt angeben [Enter fuer Punkt 0.00 auf Achse zeigen]: "))
        return 0 - *firstStation;

    const SystemVariableScope snap(cx, "OSMODE", snapToEndsAndIntersections);
    const auto origin = Acad_GetPoint(cx, "Station 0 auf Achse zeigen: ");
    // Here the offset is the distance of the shown point: with the point at 35, distance 35
    // becomes station 0.
    return origin ? std::optional(Acad_StationOnCurve(cx, axis, *origin)) : std::nullopt;
}

/// False where the user has finished, or the point cannot be made.
bool addManualPoint(Context& cx, std::string_view profileId, const ProfileSettings& settings)
{
    const auto position = Acad_GetPoint(cx, "Position fuer manuellen Punkt zeigen: ");
    if (!position)
        return false;
    const auto distance = settings.distanceAt(position->x);
    const auto height = settings.heightAt(position->y);
    if (!distance || !height) {
        closingMessage(cx, "Eine Skalierung des Profils ist 0, manuelle Punkte nicht moeglich!");
        return false;
    }
    // The layer is fetched before the point is made, so a failure there leaves no stray point in
    // the drawing.
    const std::string layer = Config_GetProfilLayer6(cx);
    const auto point = cx.modelSpace().AddPoint({position->x, position->y, 0});
    // The tag holds distance and height, not just the place in the diagram, and ties the point to
    // its profile by the id.
    ProfileEED_TagManualPoint({point, *distance, *height}, profileId);
    putOnLayer(*point, layer);
    return true;
}

void Profile_AddManualPoint(Profiles& profiles, const Ref<AcadEntity>& line)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    const DrawingStateScope drawingState(cx);
    const auto settings = settingsToUpdate(cx, *line);
    const auto info = settings ? profileLineInfo(cx, line) : std::nullopt;
    if (!info)
        return;

    // The update waits until the user has finished, because the settings and the id were read from
    // the line as it is now. Points made before a failed one still count.
    bool added = false;
    while (addManualPoint(cx, info->GroupID, *settings))
        added = true;
    if (added)
        Profile_Update(profiles, *info, {});
}

void copySettingsTo(Profiles& profiles, const Ref<AcadEntity>& line, const ProfileSettings& source)
{
    Context& cx = profiles.cx;
    // The target is picked without a check, so this read is the test: an entity without a readable
    // record is passed over silently.
    const auto before = ProfileEED_Read(*line);
    const auto info = before ? profileLineInfo(cx, line) : std::nullopt;
    if (!info)
        return;

    const DrawingStateScope drawingState(cx);
    // This copy must be taken before the record is rewritten, as it is what gets put back if the
    // update leaves the line in place.
    const XData record = line->GetXData(profileApplication);
    ProfileSettings settings = *before;
    // The cast limits the assignment to the look of the diagram. With BaseHeight added below, the
    // target keeps its own axis, base point, station offset and labels.
    static_cast<DiagramStyle&>(settings) = source;
    settings.BaseHeight = source.BaseHeight;
    tagListedPoints(cx, *line, info->GroupID); // the new record has no such list
    ProfileEED_Write(*line, settings);
    Profile_Update(profiles, *info, {});

    // A line that could not be replaced must keep the scales that it was drawn with.
    if (line->Exists())
        line->SetXData(record);
}

void Profile_CopySettings(Profiles& profiles, const AcadEntity& sourceLine)
{
    Context& cx = profiles.cx;
    const ForwardingOff forwardingOff(cx);
    // The source settings are read once, before the first target, so later targets get the same
    // values even if the source line itself is picked and replaced.
    if (const auto source = settingsToUpdate(cx, sourceLine))
        while (const auto target = cx.utility().GetEntity("\rProfillinie wählen (ZielObjekt): "))
            copySettingsTo(profiles, target, *source);
}

} // namespace

void updatePickedProfile(Profiles& profiles)
{
    Profile_UpdateSelected(profiles, pickProfileLine(profiles.cx, linePrompt));
}

void rePickProfilePoints(Profiles& profiles)
{
    // The pick goes on unchecked, so Profile_UpdateSelected must cope with null and with entities
    // that are no profile.
    Profile_UpdateSelected(profiles, profiles.cx.utility().GetEntity(linePrompt), {.rePick = true});
}

void setProfileStationing(Profiles& profiles)
{
    Context& cx = profiles.cx;
    const auto line = pickProfileLine(cx, linePrompt, "Keine Profillinie gewaehlt!");
    if (!line)
        return;
    // The axis is needed before the question, since a shown point is turned into a distance along
    // it.
    const auto axis = Profile_GetAxis(cx, *line);
    if (!axis)
        return closingMessage(cx, "Profil nicht updatebar, Achsendefinition existiert nicht!");
    const auto offset = askStationOffset(cx, *axis);
    if (!offset)
        return closingMessage(cx, "Stationierung konnte nicht neu festgelegt werden");
    Profile_UpdateSelected(profiles, line, {.stationOffset = offset});
}

void addManualProfilePoints(Profiles& profiles)
{
    if (const auto line = pickProfileLine(profiles.cx, linePrompt))
        Profile_AddManualPoint(profiles, line);
}

void copyProfileSettings(Profiles& profiles)
{
    if (const auto source = pickProfileLine(profiles.cx, sourcePrompt))
        Profile_CopySettings(profiles, *source);
}

void dissolvePickedProfile(Profiles& profiles)
{
    Profile_UpdateSelected(profiles, pickProfileLine(profiles.cx, sourcePrompt), {.dissolve = true});
}

void exportPickedProfiles(Profiles& profiles)
{
    Context& cx = profiles.cx;
    Entities lines;
    // An empty pick ends the loop, while other entities are skipped. Lines are exported in the
    // order picked, and one picked twice appears twice.
    while (const auto line = cx.utility().GetEntity(linePrompt))
        if (Profile_IsProfile(line))
            lines.push_back(line);
    if (lines.empty())
        return;

    const auto path = KVT_FileDialog(cx, {.mode = FileRequest::Mode::Save,
                                          .extension = "txt",
                                          .allFiles = true,
                                          .title = "Profile-Export",
                                          .fileName = "VexaProfileAscii.txt"});
    if (path)
        Profile_ExportAscii(profiles, lines, *path,
                            cx.form().ticked("CHK_Config_Profil_AsciiExportOpions_2DescriptionLines"));
}

} // namespace vexa
