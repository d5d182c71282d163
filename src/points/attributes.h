// A point's values in its block's attributes. The code's templates say which attribute shows which value.
// What a block does not show is empty, and what the host refuses stays as it is.
#pragma once

#include "points/points.h"

namespace vexa {

struct AttributeAccess {
    std::optional<Variant> newValue;
    std::optional<int> decimals;     ///< of a height
    std::optional<std::size_t> item; ///< of the point's record, which is then the master of the attribute

    /// An edit changes the record and the label together, or throws `HostError` before either changes;
    /// a reading never throws.
    bool edits() const { return newValue || decimals; }
};

struct AttributeValue {
    std::string value;       ///< a number with a decimal point
    bool switchable = false; ///< the user may hide its attribute
};

/// Reads a placeholder's value, such as "PNR", after writing the new one if there is one.
AttributeValue Point_AttributeValue(const Points& points, AcadBlockReference& block,
                                    std::string_view placeholder, const AttributeAccess& access = {});
/// Whether the attribute that shows the placeholder is visible, after making it so if asked.
bool Point_AttributeVisible(const Points& points, AcadBlockReference& block, std::string_view placeholder,
                            std::optional<bool> visible = {});

/// Fills the attributes of a new point's block; the description is not among them. Throws `HostError`.
void showInAttributes(const Points& points, AcadBlockReference& block, const TypeVexaPoint& point);

struct PointReading {
    bool heightOnly = false;
    bool heightFromXData = false; ///< the exact height rather than the one shown
};

/// The height and the texts that the block shows; the other fields keep their defaults.
TypeVexaPoint Point_GetPropertiesFromBlock(const Points& points, AcadBlockReference& block,
                                           PointReading reading = {});

/// The height in the point's record, which is repaired if need be.
std::optional<double> exactHeight(const Points& points, AcadBlockReference& block);

/// With the configured separator and, unless given, the configured decimals.
std::string Point_FormatHeight(const Context& cx, const Variant& value, std::optional<int> decimals = {});

} // namespace vexa
