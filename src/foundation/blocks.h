// Inserting a block by its name, from the drawing or from its file.
#pragma once

#include "foundation/context.h"

namespace vexa {

enum class BlockSource {
    DrawingFirst,
    File, ///< even where the drawing has a block of that name
};

/// The file is the catalogue's, or else the one of that name in the symbol folder. Nothing where the block
/// is not to be had.
Ref<AcadBlockReference> Block_InsertXYZ(Context& cx, std::string_view name, Point3 position, Point3 scale,
                                        double rotation, BlockSource source = BlockSource::DrawingFirst);
/// The same with one scale for all directions; the name may end in ".dwg".
Ref<AcadBlockReference> Block_Insert(Context& cx, std::string_view name, Point3 position, double scale,
                                     double rotation, BlockSource source = BlockSource::DrawingFirst);

} // namespace vexa
