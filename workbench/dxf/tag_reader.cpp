/*
 * Turns the text of a DXF file into typed tags, grouped into chunks that run from one code 0 to
 * the next. `take` pairs a code line with its value line, and `next` or `nextRaw` pass the pair to
 * `add`, which types the value by its code. The 0 that ends a chunk already belongs to the
 * following one, so its value waits in `m_upcoming`. Lines are views, and with a file `refill`
 * moves the bytes under them, so each must be used before another is taken. Handles and code page
 * come from `survey` beforehand or from `take` on the way.
 */
#include "workbench/dxf/tag_reader.h"

#include "workbench/dxf/eight_bytes.h"
#include "workbench/dxf/group_codes.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vexa::workbench {
namespace {

constexpr int commentCode = 999;
constexpr std::size_t lineWindow = 64;

// The whole line must be the number: "12abc", an empty line and a value out of range all give
// none. `add` builds on this, since "1.5" or "3000000000" read as int gives none and so goes on to
// `keptAsWritten`.
template <class Number>
std::optional<Number> numberIn(std::string_view line)
{
    const std::string_view text = bare(line);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

/// Most lines are short, too short for the library's search to pay.
std::size_t lineEnd(std::string_view text)
{
    // Without a line feed the result is the size of the text, which callers take as the sign to
    // read on from the file.
    constexpr std::size_t shortLine = 16;
    for (std::size_t at = 0; at < std::min(shortLine, text.size()); ++at)
        if (text[at] == '\n')
            return at;
    return std::min(text.find('\n'), text.size());
}

/// A group code as most files write it, in three or four places, is read without `numberIn`.
std::optional<int> codeIn(std::string_view line)
{
    constexpr std::size_t mostDigits = 4;
    if (line.empty() || line.size() > mostDigits)
        return numberIn<int>(line);
    std::size_t at = 0;
    // The last character is never skipped, so a line of blanks alone reaches the digit test and
    // falls back to `numberIn` instead of passing as 0. "  0" skips two blanks and gives 0.
    while (at + 1 < line.size() && line[at] == ' ')
        ++at;
    int code = 0;
    for (; at < line.size(); ++at) {
        // Characters below '0' wrap round to large unsigned values, so one comparison turns away
        // blanks, signs and letters alike. Four digits at most cannot overflow the int.
        const unsigned digit = static_cast<unsigned char>(line[at]) - unsigned('0');
        if (digit > 9)
            return numberIn<int>(line);
        code = 10 * code + static_cast<int>(digit);
    }
    return code;
}

/// What each group code holds, looked up rather than worked out for every tag.
enum class Holds : std::uint8_t { Text, Integer, Real, Handle };

constexpr auto holdings = [] {
    std::array<Holds, xcode::int32 + 1> holds{};
    for (int code = 0; code <= xcode::int32; ++code)
        holds[code] = holdsInteger(code)  ? Holds::Integer
                      : holdsReal(code)   ? Holds::Real
                      : holdsHandle(code) ? Holds::Handle
                                          : Holds::Text;
    return holds;
}();

/// Whether the line holds a handle as the writer writes it: in capitals and without a leading zero.
bool isWrittenAsHandle(std::string_view line)
{
    return !line.empty() && line.front() != '0' &&
           std::ranges::all_of(line, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

/// A reference written otherwise, as the handle that it names is written, so that both stay alike. False
/// where it names none.
[[gnu::noinline]] bool keptAsHandle(Tag& tag, std::string_view line)
{
    // A plain "0" ends here with false, and `add` then stores it as the text it is.
    const Handle handle = parseHandle(bare(line));
    if (handle == 0)
        return false;
    tag.value.emplace<std::string>(handleText(handle));
    return true;
}

/// Up to the end found by `lineEnd`.
std::string_view cutLine(std::string_view& text, std::size_t end)
{
    std::string_view line(text.data(), std::min(end, text.size()));
    // The last line may lack its line feed, and then `end + 1` would lie beyond the text. From
    // "ab\r\ncd" with `end` 3 the line is "ab" and the rest "cd".
    text.remove_prefix(std::min(end + 1, text.size()));
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

/// Bit i stands for whether `bytes[i]` is a line feed.
std::uint64_t lineFeedsIn(const char* bytes)
{
    std::uint64_t feeds = 0;
    // Reads all 64 bytes, so the caller must have that many left.
    for (std::size_t at = 0; at < lineWindow; at += 8) {
        if constexpr (std::endian::native == std::endian::little) {
            // The highest bit of each byte that is a line feed, gathered into one byte.
            feeds |= ((bytesEqual(eightBytesAt(bytes + at), '\n') >> 7) * 0x0102040810204080 >> 56) << at;
        } else {
            for (std::size_t i = at; i < at + 8; ++i)
                feeds |= std::uint64_t(bytes[i] == '\n') << i;
        }
    }
    return feeds;
}

/// A fraction, or a whole number beyond 32 bits, under an integer code, as it was written: a double would
/// change it. False where it is no number. Apart, so that the reading of every other tag stays as short as it
/// was.
[[gnu::noinline]] bool keptAsWritten(Tag& tag, std::string_view line)
{
    const std::string_view text = bare(line);
    double real = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
    // `from_chars` also accepts "inf" and "nan", which are no values for a drawing.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(real))
        return false;
    tag.value.emplace<std::string>(text);
    return true;
}

/// Extended data hold a point as one item, of which the last tag may be the third part.
void joinPoint(XData& xdata)
{
    const std::size_t size = xdata.size();
    const int code = xdata.back().code;
    // With 1010, 1020 and 1030 at the end, the first becomes the point and the other two go. The
    // first must still hold a double: once joined it holds a point, and a stray 1020 and 1030
    // after it stay tags of their own.
    if (within(code, 1030, 1033) && size >= 3 && xdata[size - 3].code == code - 20 &&
        xdata[size - 2].code == code - 10 && std::holds_alternative<double>(xdata[size - 3].value)) {
        xdata[size - 3].value =
            Point3{realOf(xdata[size - 3]), realOf(xdata[size - 2]), realOf(xdata.back())};
        xdata.resize(size - 2);
    }
}

} // namespace

// The bytes are not copied and must outlive the reader.
TagReader::TagReader(std::string_view bytes, std::string name, Lookahead lookahead)
    : m_bytes(bytes), m_rest(bytes), m_name(std::move(name)), m_lookahead(lookahead), m_size(bytes.size())
{
    begin();
}

// The file is kept by pointer and must outlive the reader. The first piece has to be there before
// `begin`, which looks at the opening bytes.
TagReader::TagReader(FileReader& file, std::string name, Lookahead lookahead)
    : m_file(&file), m_name(std::move(name)), m_lookahead(lookahead), m_size(file.size())
{
    refill();
    begin();
}

void TagReader::begin()
{
    if (m_rest.starts_with("AC1") || m_rest.starts_with("AutoCAD Binary DXF"))
        throw HostError(m_name + ": Das ist eine binäre Zeichnung; bitte speichern Sie sie als ASCII-DXF");
    skipByteOrderMark();
    if (m_lookahead == Lookahead::WholeFile) {
        // The survey uses up the text, so the reading starts over afterwards, byte order mark
        // included. `nextLine` does not count lines, and so the numbers in messages still begin at
        // 1.
        survey();
        m_codec = TextCodec(m_findings.version, m_findings.codePage);
        if (m_file) {
            m_file->rewind();
            m_rest = {};
            refill();
        } else {
            m_rest = m_bytes;
        }
        skipByteOrderMark();
    }
    int code = 0;
    // `take` gives true for any code but 0, and a file must open with a 0. It also sets
    // `m_upcoming` for the first `next`.
    if (std::string_view line; take(code, line))
        fail("Das ist keine DXF-Datei");
}

void TagReader::skipByteOrderMark()
{
    if (m_rest.starts_with("\xEF\xBB\xBF"))
        m_rest.remove_prefix(3);
}

bool TagReader::Findings::learn(bool isHandle, bool isVariable, std::string_view value)
{
    bool same = true;
    if (isHandle) {
        // The seed is itself a free handle, while any other is taken: 1F makes 20 the first free
        // one, and so does a $HANDSEED of 20.
        firstFreeHandle =
            std::max(firstFreeHandle, parseHandle(bare(value)) + (variable == "$HANDSEED" ? 0 : 1));
    } else if (!variable.empty()) {
        std::string& known = variable == "$ACADVER" ? version : codePage;
        // For any other variable `known` refers to the code page, but `same` is then true and
        // leaves it untouched.
        same = variable != "$ACADVER" && variable != "$DWGCODEPAGE" ? true : known == bare(value);
        if (!same)
            known = bare(value);
    }
    // Comes last, as the value above belongs to the name from the pair before. The name holds for
    // one pair.
    if (isVariable)
        variable = bare(value);
    else
        variable.clear();
    return same;
}

void TagReader::survey()
{
    while (!atEnd()) {
        // Codes are compared as text, and `take` does likewise, so that both ways learn the same
        // from a file.
        const std::string_view code = bare(nextLine());
        const bool isHandle = code == "5" || code == "105";
        const bool isVariable = code == "9";
        if (!m_findings.learn(isHandle, isVariable, nextLine()))
            ++m_codecsMade;
    }
}

bool TagReader::learnedInTime()
{
    if (m_lookahead == Lookahead::WholeFile)
        return true;
    // Goes on from where the chunks ended, so that what stands behind them counts too. A code page
    // found there raises `m_codecsMade` above the number of the codec used, and the answer is
    // false. No chunk can be read after this.
    survey();
    return !m_codecsMixed && (!m_codecUsed || *m_codecUsed == m_codecsMade);
}

Chunk& TagReader::next()
{
    // Must precede the loop, in which `take` overwrites `m_upcoming` with the type of the chunk
    // after this one.
    m_chunk.type = m_upcoming;
    m_chunk.handle = m_chunk.owner = 0;
    m_chunk.links.clear();
    m_chunk.body.clear();
    m_chunk.xdata.clear();

    const int handleCode = m_chunk.type == "DIMSTYLE" ? 105 : 5;
    bool inHead = true;
    bool inLinks = false;
    int code = 0;
    for (std::string_view line; take(code, line);) {
        inHead = inHead && code != subclassCode;
        // Once extended data have begun, everything up to the next 0 belongs to them.
        if (code == xcode::application || !m_chunk.xdata.empty()) {
            const Tag& tag = add(m_chunk.xdata, code, line);
            if (code == xcode::application)
                m_applications.insert(stringOf(tag));
            joinPoint(m_chunk.xdata);
        } else if (inHead && (inLinks || code == 102)) {
            const Tag& tag = add(m_chunk.links, code, line);
            // The tag that closes a group is still a link, but ends the group. After 102
            // "{ACAD_REACTORS", 330 1F and 102 "}", a following 330 is the owner, while the 330
            // inside stays among the links.
            inLinks = code != 102 || stringOf(tag).starts_with('{');
        } else if (inHead && code == handleCode) {
            m_chunk.handle = parseHandle(bare(line));
        } else if (inHead && code == 330) {
            m_chunk.owner = parseHandle(bare(line));
        } else {
            add(m_chunk.body, code, line);
        }
    }
    if (isRepeated(m_chunk.handle))
        m_chunk.handle = 0;
    return m_chunk;
}

Tags TagReader::nextRaw()
{
    Tags tags = {{0, m_upcoming}};
    int code = 0;
    for (std::string_view line; take(code, line);)
        add(tags, code, line);
    return tags;
}

bool TagReader::isRepeated(Handle handle)
{
    // As many bits as the file has, so the table never outgrows it in bytes. Without this bound a
    // lone handle FFFFFFFF would take 512 MiB. The bound stays the same throughout, so a given
    // handle is always looked up in the same place.
    const std::size_t most = 8 * m_size;
    if (handle >= m_seenHandles.size() && handle < most)
        m_seenHandles.resize(std::min(most, std::max<std::size_t>(handle + 1, 2 * m_seenHandles.size())));
    if (handle >= m_seenHandles.size())
        return !m_handles.insert(handle).second;
    const bool seen = m_seenHandles[handle];
    m_seenHandles[handle] = true;
    return seen;
}

void TagReader::fail(std::string_view what) const
{
    throw HostError(fmt::format("{}:{}: {}", m_name, std::max(m_line, 1), what));
}

bool TagReader::refill()
{
    constexpr std::size_t piece = 1 << 20;
    if (!m_file)
        return false;
    // The window points to where the bytes lay before the move.
    m_window = nullptr;
    m_feeds = 0;
    const std::size_t kept = m_rest.size();
    // Source and target may overlap.
    if (kept > 0)
        std::memmove(m_buffer.data(), m_rest.data(), kept);
    // A line may be longer than a piece.
    if (m_buffer.size() < kept + piece)
        m_buffer.resize(kept + piece);
    const std::size_t read = m_file->read(m_buffer.data() + kept, m_buffer.size() - kept);
    m_rest = std::string_view(m_buffer.data(), kept + read);
    return read > 0;
}

bool TagReader::atEnd()
{
    return m_rest.empty() && !refill();
}

std::string_view TagReader::nextLine()
{
    // This takes lines without regard to the window, whose bits would then point behind `m_rest`.
    m_window = nullptr;
    m_feeds = 0;
    std::size_t end = lineEnd(m_rest);
    while (end == m_rest.size() && refill())
        end = lineEnd(m_rest);
    return cutLine(m_rest, end);
}

std::size_t TagReader::lineEndAhead()
{
    const char* const from = m_rest.data();
    const char* const last = from + m_rest.size();
    // The rest of the window holds no line feed.
    const char* next =
        m_window && from >= m_window && from < m_window + lineWindow ? m_window + lineWindow : from;
    for (; last - next >= std::ptrdiff_t(lineWindow); next += lineWindow) {
        if (const std::uint64_t feeds = lineFeedsIn(next); feeds != 0) {
            m_window = next;
            // Clears the lowest bit, the line feed returned here. With feeds at 5 and 9, the
            // result points to 5 and bit 9 is left for `takeLine`.
            m_feeds = feeds & (feeds - 1);
            return next - from + std::countr_zero(feeds);
        }
    }
    // Near the end of what has been read.
    m_window = nullptr;
    return lineEnd(m_rest);
}

inline std::string_view TagReader::takeLine()
{
    if (m_feeds == 0)
        return takeLineAhead();
    // Most lines end in the window.
    ++m_line;
    const std::size_t end = m_window + std::countr_zero(m_feeds) - m_rest.data();
    m_feeds &= m_feeds - 1;
    // As `cutLine`, without its bounds: the line feed lies in the rest.
    std::string_view line(m_rest.data(), end);
    m_rest.remove_prefix(end + 1);
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view TagReader::takeLineAhead()
{
    std::size_t end = lineEndAhead();
    if (end == m_rest.size()) {
        // Text without a line feed is no end yet: it is completed from the file, or taken as the
        // last line.
        if (atEnd())
            fail(m_line == 0 ? "Die Datei ist leer" : "Die Datei endet zu früh");
        for (end = lineEnd(m_rest); end == m_rest.size() && refill();)
            end = lineEnd(m_rest);
    }
    ++m_line;
    return cutLine(m_rest, end);
}

bool TagReader::take(int& code, std::string_view& line)
{
    do {
        const std::string_view codeLine = takeLine();
        const auto number = codeIn(codeLine);
        if (!number || !within(*number, 0, xcode::int32))
            fail(m_line == 1 ? "Das ist keine DXF-Datei" : "Hier fehlt ein Gruppencode");
        code = *number;
        // The look ahead reads the code as it stands.
        const bool isHandle =
            (code == 5 || code == 105) && (bare(codeLine) == "5" || bare(codeLine) == "105");
        const bool isVariable = code == 9 && bare(codeLine) == "9";
        // May refill the buffer and so invalidate `codeLine`, which is why everything drawn from
        // the code line is worked out above.
        line = takeLine();
        // Only a handle, a variable's name and the value after it can tell anything.
        const bool telling = isHandle || isVariable || !m_findings.variable.empty();
        // Happens before the tag is handed out, so the text after a newly learned code page is
        // already decoded with it.
        if (m_lookahead == Lookahead::None && telling && !m_findings.learn(isHandle, isVariable, line)) {
            m_codec = TextCodec(m_findings.version, m_findings.codePage);
            ++m_codecsMade;
        }
    } while (code == commentCode);

    if (code == 0)
        m_upcoming = bare(line);
    return code != 0;
}

const Tag& TagReader::add(Tags& tags, int code, std::string_view line)
{
    Tag& tag = tags.emplace_back(code);
    // Within bounds, as `take` refuses codes outside 0 to `xcode::int32`.
    const Holds holds = holdings[code];
    const bool integer = holds == Holds::Integer;
    if (holds == Holds::Handle && !isWrittenAsHandle(line) && keptAsHandle(tag, line))
        return tag;
    if (holds == Holds::Text || holds == Holds::Handle) {
        // Plain text does not count as a use of the codec, so a code page learned after nothing
        // but plain text still comes in time.
        if (TextCodec::isPlain(line)) {
            tag.value.emplace<std::string>(line);
            return tag;
        }
        if (m_lookahead == Lookahead::None) {
            // Compares with the codec of the previous conversion: two different ones mean that no
            // single code page was used throughout.
            m_codecsMixed = m_codecsMixed || (m_codecUsed && *m_codecUsed != m_codecsMade);
            m_codecUsed = m_codecsMade;
        }
        tag.value.emplace<std::string>(m_codec.decoded(line));
    } else if (const auto whole = integer ? numberIn<int>(line) : std::nullopt) {
        tag.value.emplace<int>(*whole);
    } else if (integer && keptAsWritten(tag, line)) {
        return tag;
    } else {
        const auto real = numberIn<double>(line);
        if (!real || !std::isfinite(*real))
            fail(fmt::format("Zum Gruppencode {} fehlt eine Zahl", code));
        tag.value.emplace<double>(*real);
    }
    return tag;
}

} // namespace vexa::workbench
