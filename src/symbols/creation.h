// The frame in which embankments, walls and fences are made, and what all five kinds of symbol share.
#pragma once

#include "symbols/picking.h"
#include "symbols/traffic_config.h"

namespace vexa {

/// A new group that holds the tagged base lines; the record then names it. False where no name is free.
bool startSymbol(Context& cx, const BaseLines& lines, TypeVexaSigXData& record);
/// To that layer, which is made if need be, and into its colour.
void moveToLayer(Context& cx, AcadEntity& entity, const LayerChoice& layer);

/// What a generator draws for. The symbol's layer is current while it runs.
struct SymbolTarget {
    TypeVexaSigXData record;

    Ref<AcadLine> addLine(Context& cx, Point3 from, Point3 to) const;
};

/// How embankment, wall and fence differ.
struct SymbolKind {
    std::string_view type;
    std::string_view variablePrefix; ///< of the drawing variables with the last option and spacing
    int version;
    int firstLayerField; ///< in `TXT_Config_SigLayer`
    SecondLine secondLine;
    int elementsPerPosition;
    double (*defaultSpacing)(const Context&);
    int (*acceptedOption)(int option);
    void (*generate)(Context&, const BaseLines&, const SymbolTarget&);
    /// Reads the configured values that the generator reads, which throw where a field cannot be used.
    void (*readSettings)(const Context&, const TypeVexaSigXData&);
    std::string_view failureText; ///< opens a box about a failure; without it, that goes to the command line
};

struct SymbolRequest {
    std::optional<int> option;              ///< without one, that of the record, or else the last one used
    BaseLines lines;                        ///< those that are missing are asked for
    std::optional<TypeVexaSigXData> record; ///< of a symbol that is rebuilt
    bool byWidth = false;                   ///< the second line is made as a parallel
};

void createSymbol(Symbols& symbols, const SymbolKind& kind, const SymbolRequest& request);
/// Throws `HostError` where the symbol would have too many elements, or a configured value that it is drawn
/// with cannot be used; before anything is marked, so that no line is left tagged without its symbol.
void requireFeasible(Context& cx, const SymbolKind& kind, const BaseLines& lines,
                     const TypeVexaSigXData& record);

/// The option and the spacing that the next new symbol of the kind starts with.
TypeVexaSigXData lastUsed(Context& cx, const SymbolKind& kind);
void saveLastUsed(Context& cx, const SymbolKind& kind, const TypeVexaSigXData& record);

extern const SymbolKind embankment;
extern const SymbolKind wall;
extern const SymbolKind fence;

void SigBoesch_Create(Symbols& symbols, const SymbolRequest& request);
void SigMauer_Create(Symbols& symbols, const SymbolRequest& request);
void SigZaun_Create(Symbols& symbols, const SymbolRequest& request);

} // namespace vexa
