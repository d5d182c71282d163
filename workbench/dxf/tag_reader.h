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

/// What must be known before the first chunk: the handles that the file takes, and its code page. Either the
/// reader looks through the whole file for it first, or it learns it on its way and tells at the end whether
/// that came in time.
enum class Lookahead { WholeFile, None };

class TagReader {
public:
    TagReader(std::string_view bytes, std::string name, Lookahead lookahead);
    /// The same, read in pieces, so that the file never lies whole in memory.
    TagReader(FileReader& file, std::string name, Lookahead lookahead);

    /// Above every handle anywhere in the file; without the look ahead, only once `learnedInTime`.
    Handle firstFreeHandle() const { return m_findings.firstFreeHandle; }
    /// After the last chunk. False where a text was read in another code page than the file's.
    bool learnedInTime();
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
    /// What the look ahead finds. Each pair of lines counts, wherever it stands.
    struct Findings {
        std::string variable; ///< the name that the pair before gave, if any
        std::string version;
        std::string codePage;
        Handle firstFreeHandle = 1;

        /// False where the code page changes.
        bool learn(bool isHandle, bool isVariable, std::string_view value);
    };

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
    /// The same where the window has no more line feeds.
    std::string_view takeLineAhead();
    /// Where the next line ends in `m_rest`, or its size, where the window has no more line feeds.
    std::size_t lineEndAhead();
    /// The next tag's code and the line of its value; false at a tag with the code 0, whose value is then
    /// `upcoming`.
    bool take(int& code, std::string_view& line);
    bool isRepeated(Handle handle);
    /// Appends the tag with its value read from the line.
    const Tag& add(Tags& tags, int code, std::string_view line);

    std::string_view m_bytes; ///< all of them, unless they come from a file
    FileReader* m_file = nullptr;
    std::string m_buffer; ///< of the file
    std::string_view m_rest;
    /// Line feeds are found ahead, a window of bytes at a time. Bit i of `m_feeds` stands for `m_window[i]`
    /// being one; it holds those that `m_rest` has yet to reach, and the first is where its line ends.
    const char* m_window = nullptr;
    std::uint64_t m_feeds = 0;
    std::string m_name;
    int m_line = 0;
    Lookahead m_lookahead;
    Findings m_findings;
    TextCodec m_codec{"", ""};
    int m_codecsMade = 0;
    std::optional<int> m_codecUsed; ///< the first that had something to convert
    bool m_codecsMixed = false;
    std::size_t m_size = 0; ///< of the file
    /// Those of the chunks so far: as bits, as far as the file could be dense with them, and beyond that in
    /// the set.
    std::vector<bool> m_seenHandles;
    std::unordered_set<Handle> m_handles;
    std::set<std::string> m_applications;
    std::string m_upcoming;
    Chunk m_chunk;
};

} // namespace vexa::workbench
