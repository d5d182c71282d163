// Finds entities by where they lie.
#pragma once

#include "workbench/drawing/tags.h"
#include "workbench/geometry/vector.h"

namespace vexa::workbench {

class SpatialIndex {
public:
    using Entry = std::pair<Handle, Extent>;

    explicit SpatialIndex(const std::vector<Entry>& entries);
    ~SpatialIndex();

    /// An empty extent takes the entity out.
    void update(Handle handle, const Extent& extent);
    std::vector<Entry> meeting(const Extent& window) const;
    Extent extent() const;

private:
    struct Tree;
    std::unique_ptr<Tree> m_tree;
};

} // namespace vexa::workbench
