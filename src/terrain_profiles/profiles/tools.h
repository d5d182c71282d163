// The tools for existing profiles. Each asks on the command line for the profile lines it works on.
#pragma once

#include "terrain_profiles/profiles/profiles.h"

namespace vexa {

void updatePickedProfile(Profiles& profiles);
void rePickProfilePoints(Profiles& profiles);
void setProfileStationing(Profiles& profiles);
void addManualProfilePoints(Profiles& profiles);
void copyProfileSettings(Profiles& profiles);
void dissolvePickedProfile(Profiles& profiles);
void exportPickedProfiles(Profiles& profiles);

} // namespace vexa
