// The shared state of the survey points.
#pragma once

#include "foundation/palette_rows.h"
#include "points/records.h"

namespace vexa {

struct Points : BlockLookup {
    /// From here on the toolkit asks this catalogue.
    explicit Points(Context& context) : cx(context) { cx.blocks = this; }
    Points(const Points&) = delete;
    Points& operator=(const Points&) = delete;

    std::optional<std::string> symbolFile(std::string_view blockName) const override;

    Context& cx;
    KeyedCollection<Type2Block> BlockCatalogue;
    KeyedCollection<Type2BlockProperties> BlockProperties;
    KeyedCollection<Type2BlockGroups> BlockGroups;
    /// As `Point_GetPointCollection` last found them.
    KeyedCollection<TypeVexaPoint> PointCollection;
    KeyedCollection<TypeAsciiFileFormat> AsciiFormatCollection;
    KeyedCollection<TypeSymbAutoRotate> SymbAutoRotateRules;
    std::optional<std::string> textLesbarDefinition;

    PaletteRows PointPropertyEvents;
    PaletteRows PointPropertyObjects;
    /// Blocks that a new code has replaced while the palette still showed them, each with its successor.
    std::unordered_map<ObjectId, ObjectId> ObjectIDsEdited;
};

} // namespace vexa
