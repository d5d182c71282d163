/*
 * Sorts the triangles of a mesh into a binary tree of bounding boxes, so that a search can pass
 * over whole regions. The constructor halves the triangles at the median until the stretches are
 * small, then fills the boxes from the leaves up. A search goes down from the root and drops each
 * branch whose box is not wanted.
 */
#include "workbench/terrain/triangle_tree.h"

#include <bit>
#include <span>

namespace vexa::workbench {
namespace {

constexpr std::size_t leafSize = 8;

struct Entry {
    Point2 position;
    MeshIndex triangle;
};

/// Brings the entries on one side of the median before the others, across their longer spread.
void halve(std::span<Entry> entries)
{
    Extent spread;
    for (const Entry& entry : entries)
        spread.add(Extent{entry.position, entry.position});
    const auto axis = spread.width() > spread.height() ? &Point2::x : &Point2::y;
    // The middle must be the one at which Node splits its stretch. A full sort is not needed.
    std::ranges::nth_element(entries, entries.begin() + std::ssize(entries) / 2, {},
                             [&](const Entry& entry) { return entry.position.*axis; });
}

} // namespace

bool TriangleTree::Node::isLeaf() const
{
    return last - first <= leafSize;
}

// Nodes are numbered from 1, so slot 0 stays unused. 20 triangles get 8 slots: the root splits
// into 10 and 10, then into four leaves of 5, numbered 4 to 7.
TriangleTree::TriangleTree(const Mesh& mesh)
    : m_triangles(mesh.triangles.size()), m_boxes(2 * std::bit_ceil(mesh.triangles.size() / leafSize + 1))
{
    std::vector<Entry> entries;
    entries.reserve(mesh.triangles.size());
    for (MeshIndex i = 0; i < mesh.triangles.size(); ++i) {
        const auto [a, b, c] = mesh.face(i);
        // The sum of the corners is three times the centroid, which sorts the same without a
        // division.
        entries.push_back({(a + b + c).plan(), i});
    }

    const auto build = [&](const auto& self, Node node) -> Extent {
        Extent box;
        if (node.isLeaf()) {
            for (std::size_t i = node.first; i < node.last; ++i)
                for (const Point3 corner : mesh.face(m_triangles[i] = entries[i].triangle))
                    box.add(corner);
        } else {
            halve(std::span(entries).subspan(node.first, node.last - node.first));
            box = self(self, node.lower());
            box.add(self(self, node.upper()));
        }
        return m_boxes[node.number] = box;
    };
    build(build, root());
}

// The test is also put to the boxes of inner nodes, so it must hold for a box if it holds for one
// inside it.
std::vector<MeshIndex> TriangleTree::search(const std::function<bool(const Extent&)>& wanted) const
{
    std::vector<MeshIndex> found;
    const auto descend = [&](const auto& self, Node node) -> void {
        if (!wanted(m_boxes[node.number]))
            return;
        if (node.isLeaf()) {
            found.insert(found.end(), m_triangles.data() + node.first, m_triangles.data() + node.last);
        } else {
            self(self, node.lower());
            self(self, node.upper());
        }
    };
    descend(descend, root());
    return found;
}

} // namespace vexa::workbench
