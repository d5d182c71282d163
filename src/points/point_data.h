// The "VexaPoint" record, which holds a point's exact values where its attributes show rounded ones.
#pragma once

#include "points/points.h"

namespace vexa {

constexpr const char* pointApplication = "VexaPoint";

/// Positions in the record; 2, 3 and 13 are reserved.
namespace pointItem {
constexpr std::size_t number = 1;
constexpr std::size_t height = 4;
constexpr std::size_t description = 5;
constexpr std::size_t code = 6;
constexpr std::size_t databaseId = 7;
constexpr std::size_t scale = 8;
constexpr std::size_t heightVisible = 9;
constexpr std::size_t heightDecimals = 10;
constexpr std::size_t numberVisible = 11;
constexpr std::size_t kgNumber = 12;
} // namespace pointItem

XData Point_XData_CreateDefault(const Context& cx);
/// False where the host refuses it.
bool Point_XData_Set(AcadEntity& entity, const XData& record);

enum class Repair { InMemory, InDrawing };

/// Always a whole record: what a missing or malformed one has is kept, and the rest gets its defaults. A
/// repair in the drawing also takes height and code from the block.
XData Point_XData_GetOrRepair(const Points& points, AcadBlockReference& block, Repair repair);

} // namespace vexa
