// The frame "Gelände".
#pragma once

class QWidget;

namespace vexa {

struct Terrain;

QWidget* terrainPanel(Terrain& terrain);

} // namespace vexa
