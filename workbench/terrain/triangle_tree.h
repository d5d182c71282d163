// Finds the triangles of a mesh by where they lie.
#pragma once

#include "workbench/terrain/mesh.h"

#include <functional>

namespace vexa::workbench {

class TriangleTree {
public:
    explicit TriangleTree(const Mesh& mesh);

    /// The triangles for whose boxes `wanted` holds, and a few of their neighbours.
    std::vector<MeshIndex> search(const std::function<bool(const Extent&)>& wanted) const;

private:
    /// A stretch of `m_triangles`. Node n has 2n and 2n + 1 below it.
    struct Node {
        std::size_t number;
        std::size_t first;
        std::size_t last;

        bool isLeaf() const;
        Node lower() const { return {2 * number, first, (first + last) / 2}; }
        Node upper() const { return {2 * number + 1, (first + last) / 2, last}; }
    };

    Node root() const { return {1, 0, m_triangles.size()}; }

    std::vector<MeshIndex> m_triangles;
    std::vector<Extent> m_boxes;
};

} // namespace vexa::workbench
