// The survey points of the drawing, collected when a tool needs them, and their numbers.
#pragma once

#include "foundation/selection_sets.h"
#include "points/attributes.h"

namespace vexa {

struct CollectOptions {
    SelectFrom from = SelectFrom::WholeDrawing;
    bool heightOnly = false; ///< without their numbers, so that none is a duplicate
    bool heightFromXData = false;
    bool silent = false; ///< duplicates are left out without a message
    /// Receives every point's `sortListEntry`, duplicates too, in the order of the selection.
    std::vector<std::string>* sortList = nullptr;
};

/// Rebuilds `PointCollection` under the keys NUMBER or NUMBER@KG, and tells whether it holds a point.
bool Point_GetPointCollection(Points& points, const CollectOptions& options = {});

/// KEY||NUMBER||HANDLE. Sorted as texts, the entries of numeric numbers stand in numeric order.
std::string sortListEntry(const TypeVexaPoint& point);

/// Counts up the digits at the end: "A9" gives "A10".
std::string Point_NextNumber(std::string number);
/// The points of a range of numbers, in their order. After a long gap it asks whether to go on.
std::vector<TypeVexaPoint> Point_GetCollectionFromTo(Points& points, const std::string& from,
                                                     const std::string& to);

/// A point number, and the cadastral community's where it has one: "122@53122".
struct NumberPreset {
    std::string number;
    std::string kgNumber;

    static NumberPreset of(std::string_view text);
    std::string text() const { return kgNumber.empty() ? number : number + '@' + kgNumber; }
    NumberPreset next() const { return {Point_NextNumber(number), kgNumber}; }
};

} // namespace vexa
