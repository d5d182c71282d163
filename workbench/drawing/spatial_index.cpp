/*
 * Answers which entities lie in a window, using an R-tree of handles paired with their extents. A
 * map beside the tree remembers the extent under which a handle was entered, because the tree
 * takes an entry out only when given it whole. Construction and `update` apply the same filter to
 * both.
 */
#include "workbench/drawing/spatial_index.h"

#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/disjoint.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/register/box.hpp>
#include <boost/geometry/geometries/register/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include <unordered_map>

BOOST_GEOMETRY_REGISTER_POINT_2D(vexa::Point2, double, boost::geometry::cs::cartesian, x, y)
BOOST_GEOMETRY_REGISTER_BOX(vexa::workbench::Extent, vexa::Point2, min, max)

namespace vexa::workbench {
namespace {

namespace index = boost::geometry::index;

// The tree sorts entries by what this returns, and Boost asks for `result_type`.
struct ExtentOfEntry {
    using result_type = const Extent&;
    const Extent& operator()(const SpatialIndex::Entry& entry) const { return entry.second; }
};

/// The tree computes areas, which must stay finite.
bool isIndexable(const Extent& extent)
{
    constexpr double farthest = 1e100;
    // With coordinates below 1e100 in size, a box is at most 2e100 wide and its area of 4e200
    // still fits a double.
    return !extent.empty() && std::max({-extent.min.x, -extent.min.y, extent.max.x, extent.max.y}) < farthest;
}

} // namespace

struct SpatialIndex::Tree {
    index::rtree<Entry, index::quadratic<16>, ExtentOfEntry, std::equal_to<>> entries;
    std::unordered_map<Handle, Extent> extents;
};

SpatialIndex::SpatialIndex(const std::vector<Entry>& entries)
{
    std::vector<Entry> sound;
    std::ranges::copy_if(entries, std::back_inserter(sound), isIndexable, &Entry::second);
    m_tree = std::make_unique<Tree>(Tree{{sound.begin(), sound.end()}, {sound.begin(), sound.end()}});
}

SpatialIndex::~SpatialIndex() = default;

void SpatialIndex::update(Handle handle, const Extent& extent)
{
    // The old entry goes first in any case, so an extent that is empty or too far out leaves the
    // entity unlisted.
    if (const auto old = m_tree->extents.extract(handle))
        m_tree->entries.remove({handle, old.mapped()});
    if (isIndexable(extent)) {
        m_tree->entries.insert({handle, extent});
        m_tree->extents.emplace(handle, extent);
    }
}

std::vector<SpatialIndex::Entry> SpatialIndex::meeting(const Extent& window) const
{
    std::vector<Entry> found;
    if (!window.empty())
        m_tree->entries.query(index::intersects(window), std::back_inserter(found));
    return found;
}

Extent SpatialIndex::extent() const
{
    Extent all;
    if (!m_tree->entries.empty())
        boost::geometry::convert(m_tree->entries.bounds(), all);
    return all;
}

} // namespace vexa::workbench
