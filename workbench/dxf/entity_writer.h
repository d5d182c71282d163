// Entities as tags.
#pragma once

#include "workbench/drawing/drawing.h"
#include "workbench/dxf/tag_writer.h"

#include <utility>
#include <vector>

namespace vexa::workbench {

class EntityWriter {
public:
    EntityWriter(const Drawing& drawing, TagWriter& out);

    /// The first handle that is still free once every vertex and sequence end has one.
    Handle finalSeed() const;
    void writeBlock(const Record& block);
    /// What opens every object: its handle, the links that still lead somewhere, and its owner.
    void writeHead(std::string_view type, Handle handle, TagView links, Handle owner);

private:
    void write(const Entity& entity);
    void writePart(const Entity& entity, Part part);
    void writeCommon(const Entity& entity);
    void writeShape(const Entity& entity, const Line& line);
    void writeShape(const Entity& entity, const Circle& circle);
    void writeShape(const Entity& entity, const Arc& arc);
    void writeShape(const Entity& entity, const Text& text);
    void writeShape(const Entity& entity, const Insert& insert);
    void writeShape(const Entity& entity, const Polyline& polyline);
    void writeShape(const Entity& entity, const Tagged& tagged);
    void endShape(const Entity& entity);
    void writeWidthsAndBulge(const Vertex& vertex);
    void writeVertex(const Entity& entity, const Polyline& polyline, const Vertex& vertex);
    void beginChild(const Entity& parent, std::string_view type, Handle handle);
    void endSequence(const Entity& parent, Handle handle);

    const Drawing& m_drawing;
    TagWriter& m_out;
    Handle m_spareHandle;
    bool m_inPaperSpace = false;
    using HandlePair = std::pair<Handle, Handle>;
    std::vector<HandlePair> m_groupsOf; ///< each member with a group of it, by member
    std::vector<Handle> m_reactors;     ///< of the object being written
};

} // namespace vexa::workbench
