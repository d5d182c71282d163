// The types of road markings and signs, from "VerkehrFormats.dat".
#pragma once

#include "foundation/context.h"

#include <array>
#include <map>

namespace vexa {

struct LayerChoice {
    std::string name;
    int color = 7;
};

struct TrafficType {
    int ID = 0;
    std::string DescShort;
    std::string DescLong;
};

/// Its distances are drawing units, whatever the scale.
struct TypeVerkehr_LineConfig : TrafficType {
    double DistA = 3;   ///< a dash
    double DistB = 3;   ///< a gap
    double DistC = 0.1; ///< the main line's width
    double DistD = 0;   ///< the second line's width; without one there is no second line
    double DistE = 0;   ///< the main line's offset
    double DistF = 0;   ///< the second line's offset
    LayerChoice guideLayer, mainLayer, secondLayer;
};

struct TypeVerkehr_FlaecheConfig : TrafficType {
    std::string XrefBlName; ///< of the pattern
    std::string DirectionBlName;
    double XrefBlScale = 1;
    double DirectionBlScale = 1;
    LayerChoice boundaryLayer, outlineLayer, patternLayer, directionLayer;

    /// The names may be paths; these are the blocks'.
    std::string XrefBlName_Internal() const;
    std::string DirectionBlName_Internal() const;
};

struct TypeVerkehr_PointConfig : TrafficType {
    std::string BlName;
    double BlScale = 1;
    LayerChoice layer;
};

using TrafficConfig =
    std::variant<TypeVerkehr_LineConfig, TypeVerkehr_FlaecheConfig, TypeVerkehr_PointConfig>;

struct TrafficConfigs {
    /// All kinds share their ids, and the first type with an id has it.
    std::map<int, TrafficConfig> types;
    /// For each kind, what its list in the dialog shows: "Leitlinie (3)".
    std::array<std::vector<std::string>, std::variant_size_v<TrafficConfig>> entries;
};

/// Reads the file; says so, and gives no types, where it is missing or has none.
TrafficConfigs Verkehr_Init(Context& cx);

/// The id in the entry that one of the dialog's lists shows.
std::optional<int> chosenTrafficId(const Context& cx, std::string_view list);

/// Null where the id has no type, or one of another kind.
template <class Type>
const Type* Verkehr_GetConfig(const TrafficConfigs& configs, std::optional<int> id)
{
    const auto found = id ? configs.types.find(*id) : configs.types.end();
    return found == configs.types.end() ? nullptr : std::get_if<Type>(&found->second);
}

} // namespace vexa
