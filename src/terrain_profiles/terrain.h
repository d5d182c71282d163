// The way to the terrain package, to the drawing's project in it, and to the project's surfaces.
#pragma once

#include "foundation/context.h"
#include "platform/terrain.h"

namespace vexa {

struct Points;

struct Terrain {
    Context& cx;
    Points& points;
    /// The three objects are fetched anew by every `DGM_Init`.
    Ref<AeccApplication> LdtApp;
    Ref<AeccProject> LdtProject;
    Ref<AeccUtility> LdtUtility;
    /// The host has no terrain package. Once set it stays, until the add-in is unloaded.
    bool LdtMissing = false;
};

/// Makes sure of the package and of a real project, which the user may have to make first. It shows why
/// where it fails, and so do the following.
bool DGM_Init(Terrain& terrain);
/// A blank name stands for the surface of the survey points.
bool DGM_SurfaceExists(Terrain& terrain, std::string_view name = {});

enum class ExistingSurface { Keep, Replace };

/// The surface of that name, made empty where there is none.
Ref<AeccSurface> DGM_GetSurface(Terrain& terrain, std::string_view name,
                                ExistingSurface existing = ExistingSurface::Keep);

} // namespace vexa
