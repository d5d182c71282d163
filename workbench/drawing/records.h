// The records that every drawing has, and the ways of reading and adding the common ones.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/geometry/transform.h"

namespace vexa::workbench {

struct SymbolTable {
    Table table;
    const char* type;
    const char* subclass;
};

/// In the order of the file.
std::span<const SymbolTable> symbolTables();

/// Adds what a file of R2004 must hold and the drawing lacks.
void completeDrawing(Drawing& drawing);
/// The records that an entity names, by their tables: its layer, linetype, text style and applications.
template <class Use>
void forEachNamed(const Entity& entity, const Use& use)
{
    use(Table::Layer, entity.layer);
    if (!entity.linetype.empty())
        use(Table::Linetype, entity.linetype);
    if (const Tag* style = entity.as<Text>() ? findTag(entity.extra, 7) : nullptr)
        use(Table::TextStyle, stringOf(*style));
    for (const Tag& tag : entity.xdata)
        if (tag.code == xcode::application)
            use(Table::Application, stringOf(tag));
}

/// Adds those of them that the drawing lacks.
void defineWhatIsNamed(Drawing& drawing, const Entity& entity);
void registerApplication(Drawing& drawing, std::string_view name);

/// A table's, a layer's, a block's or a group's name that the host accepts.
bool isValidName(std::string_view name);
bool isStandardLineweight(int weight);

// Layers

constexpr int frozenFlag = 1;
constexpr int lockedFlag = 4;

const Record& addLayer(Drawing& drawing, std::string_view name);
std::string currentLayer(const Drawing& drawing);
/// Neither frozen nor off.
bool isShown(TagView layer);
bool isShown(const Drawing& drawing, const Entity& entity);
bool isLocked(const Drawing& drawing, const Entity& entity);
/// For model space, on the current layer, in the current colour and linetype.
Entity newEntity(const Drawing& drawing, Shape shape);

/// From our own "acad.lin"; false where that has no such linetype.
bool loadLinetype(Drawing& drawing, std::string_view name);

// Blocks

const Record& addBlock(Drawing& drawing, std::string_view name);
/// Model space or a paper space.
bool isSpace(const Record& block);
std::string anonymousBlockName(Drawing& drawing, std::string_view prefix);

/// Those that have not been erased, each once.
std::vector<const Entity*> membersOf(const Drawing& drawing, const Record& group);

/// From the current user coordinates to the world's.
Transform currentUcs(const Drawing& drawing);

} // namespace vexa::workbench
