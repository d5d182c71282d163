// The lines of a DXF file as typed tags, one object at a time.
#pragma once

#include "workbench/drawing/tags.h"

namespace vexa::workbench {

/// What stands between two tags with the code 0.
struct Chunk {
    std::string type;
    Handle handle = 0;
    Handle owner = 0;
    Tags links; ///< reactors and extension dictionary
    Tags body;
    XData xdata;
};

class TagReader {
public:
    TagReader(std::string_view bytes, std::string name);

    /// The highest handle anywhere in the file.
    Handle highestHandle() const;
    /// For the texts that follow. Without one they are UTF-8 where they can be, and else Windows-1252.
    void setCodePage(const std::string& codePage);

    /// The type of the chunk that `next` will give.
    const std::string& upcoming() const { return m_upcoming; }
    /// It stays valid until the next call.
    Chunk& next();
    /// The next chunk's tags as they stand, for the sections that have no objects.
    Tags nextRaw();

    [[noreturn]] void fail(std::string_view what) const;

private:
    std::string_view takeLine();
    /// False at a tag with the code 0, whose value is then `upcoming`.
    bool take(Tag& tag);
    Variant valueOf(int code, std::string_view line) const;
    std::string decoded(std::string_view bytes) const;

    std::string_view m_rest;
    std::string m_name;
    int m_line = 0;
    std::string m_codePage;
    std::string m_upcoming;
    Chunk m_chunk;
};

} // namespace vexa::workbench
