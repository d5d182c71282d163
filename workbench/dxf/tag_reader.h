// The lines of a DXF file as typed tags, one object at a time.
#pragma once

#include "workbench/drawing/tags.h"
#include "workbench/dxf/text_codec.h"
#include "workbench/system/atomic_file.h"

#include <set>
#include <unordered_set>

namespace vexa::workbench {

/// What stands between two tags with the code 0.
struct Chunk {
    std::string type;
    Handle handle = 0; ///< none where an earlier chunk had the same
    Handle owner = 0;
    Tags links; ///< reactors and extension dictionary
    Tags body;
    XData xdata;
};

class TagReader {
public:
    TagReader(std::string_view bytes, std::string name);
    /// The same, read in pieces. A file is read twice, but never lies whole in memory.
    TagReader(FileReader& file, std::string name);

    /// Above every handle anywhere in the file.
    Handle firstFreeHandle() const { return m_firstFreeHandle; }
    /// Those whose extended data have been read so far.
    const std::set<std::string>& applications() const { return m_applications; }

    /// The type of the chunk that `next` will give.
    const std::string& upcoming() const { return m_upcoming; }
    /// It stays valid until the next call.
    Chunk& next();
    /// The next chunk's tags as they stand, for the sections that have no objects.
    Tags nextRaw();

    [[noreturn]] void fail(std::string_view what) const;

private:
    void begin();
    void skipByteOrderMark();
    /// Looks ahead for what must be known from the start: the handles in use and the code page.
    void survey();
    /// Reads on from the file, keeping the rest; false where the file has nothing more.
    bool refill();
    bool atEnd();
    /// Empty at the end. It stays valid until the next call.
    std::string_view nextLine();
    std::string_view takeLine();
    /// The next tag's code and the line of its value; false at a tag with the code 0, whose value is then
    /// `upcoming`.
    bool take(int& code, std::string_view& line);
    bool isRepeated(Handle handle);
    /// Appends the tag with its value read from the line.
    const Tag& add(Tags& tags, int code, std::string_view line) const;

    std::string_view m_bytes; ///< all of them, unless they come from a file
    FileReader* m_file = nullptr;
    std::string m_buffer; ///< of the file
    std::string_view m_rest;
    std::string m_name;
    int m_line = 0;
    TextCodec m_codec{"", ""};
    Handle m_firstFreeHandle = 1;
    /// Those of the chunks so far: below the first free one, as bits; above it, in the set.
    std::vector<bool> m_seenHandles;
    std::unordered_set<Handle> m_handles;
    std::set<std::string> m_applications;
    std::string m_upcoming;
    Chunk m_chunk;
};

} // namespace vexa::workbench
