// Chunks as entities.
#pragma once

#include "workbench/drawing/entity.h"
#include "workbench/dxf/tag_reader.h"

namespace vexa::workbench {

/// It takes the chunk's contents. An insert comes without its attributes, an old-style polyline without
/// its vertices.
Entity entityFrom(Chunk& chunk);
Vertex vertexFrom(const Chunk& chunk, const Entity& polyline);

/// Whether the code belongs to what all entities have.
bool isCommonCode(int code);

} // namespace vexa::workbench
