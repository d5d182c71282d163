#include "workbench/dxf/tag_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vexa::workbench {
namespace {

constexpr int commentCode = 999;

bool within(int code, int from, int to)
{
    return code >= from && code <= to;
}

bool holdsReal(int code)
{
    return within(code, 10, 59) || within(code, 110, 149) || within(code, 210, 239) ||
           within(code, 460, 469) || within(code, 1010, 1059);
}

bool holdsInteger(int code)
{
    return within(code, 60, 99) || within(code, 170, 179) || within(code, 270, 299) ||
           within(code, 370, 389) || within(code, 400, 409) || within(code, 420, 429) ||
           within(code, 440, 459) || within(code, 1060, 1071);
}

std::string_view bare(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '+'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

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
    constexpr std::size_t shortLine = 16;
    for (std::size_t at = 0; at < std::min(shortLine, text.size()); ++at)
        if (text[at] == '\n')
            return at;
    return std::min(text.find('\n'), text.size());
}

/// A group code as most files write it, right-aligned, is read without `numberIn`.
std::optional<int> codeIn(std::string_view line)
{
    constexpr std::size_t mostDigits = 4;
    std::size_t at = line.find_first_not_of(' ');
    int code = 0;
    const std::size_t first = at;
    for (; at < line.size() && at - first < mostDigits && line[at] >= '0' && line[at] <= '9'; ++at)
        code = 10 * code + (line[at] - '0');
    return at == line.size() && at > first ? std::optional(code) : numberIn<int>(line);
}

std::string_view cutLine(std::string_view& text)
{
    const std::size_t end = lineEnd(text);
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

/// Extended data hold a point as one item, of which the last tag may be the third part.
void joinPoint(XData& xdata)
{
    const std::size_t size = xdata.size();
    const int code = xdata.back().code;
    if (within(code, 1030, 1033) && size >= 3 && xdata[size - 3].code == code - 20 &&
        xdata[size - 2].code == code - 10 && std::holds_alternative<double>(xdata[size - 3].value)) {
        xdata[size - 3].value =
            Point3{realOf(xdata[size - 3]), realOf(xdata[size - 2]), realOf(xdata.back())};
        xdata.resize(size - 2);
    }
}

} // namespace

TagReader::TagReader(std::string_view bytes, std::string name) : m_rest(bytes), m_name(std::move(name))
{
    if (bytes.starts_with("AC1") || bytes.starts_with("AutoCAD Binary DXF"))
        throw HostError(m_name + ": Das ist eine binäre Zeichnung; bitte speichern Sie sie als ASCII-DXF");
    if (m_rest.starts_with("\xEF\xBB\xBF"))
        m_rest.remove_prefix(3);
    survey();
    int code = 0;
    if (std::string_view line; take(code, line))
        fail("Das ist keine DXF-Datei");
}

void TagReader::survey()
{
    std::string_view variable;
    std::string_view version;
    std::string_view codePage;
    std::size_t handles = 0;
    for (std::string_view rest = m_rest; !rest.empty();) {
        const std::string_view code = bare(cutLine(rest));
        const std::string_view value = cutLine(rest);
        if (code == "5" || code == "105") {
            m_firstFreeHandle =
                std::max(m_firstFreeHandle, parseHandle(bare(value)) + (variable == "$HANDSEED" ? 0 : 1));
            ++handles;
        } else if (variable == "$ACADVER")
            version = bare(value);
        else if (variable == "$DWGCODEPAGE")
            codePage = bare(value);
        variable = code == "9" ? bare(value) : std::string_view();
    }
    m_codec = TextCodec(version, codePage);
    // Mostly the handles are dense enough for a bit each.
    if (m_firstFreeHandle / 8 <= m_rest.size())
        m_seenHandles.resize(m_firstFreeHandle);
    else
        m_handles.reserve(handles);
}

Chunk& TagReader::next()
{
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
        if (code == xcode::application || !m_chunk.xdata.empty()) {
            const Tag& tag = add(m_chunk.xdata, code, line);
            if (code == xcode::application)
                m_applications.insert(stringOf(tag));
            joinPoint(m_chunk.xdata);
        } else if (inHead && (inLinks || code == 102)) {
            const Tag& tag = add(m_chunk.links, code, line);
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

std::string_view TagReader::takeLine()
{
    if (m_rest.empty())
        fail(m_line == 0 ? "Die Datei ist leer" : "Die Datei endet zu früh");
    ++m_line;
    return cutLine(m_rest);
}

bool TagReader::take(int& code, std::string_view& line)
{
    do {
        const auto number = codeIn(takeLine());
        if (!number || !within(*number, 0, xcode::int32))
            fail(m_line == 1 ? "Das ist keine DXF-Datei" : "Hier fehlt ein Gruppencode");
        code = *number;
        line = takeLine();
    } while (code == commentCode);

    if (code == 0)
        m_upcoming = bare(line);
    return code != 0;
}

const Tag& TagReader::add(Tags& tags, int code, std::string_view line) const
{
    Tag& tag = tags.emplace_back(code);
    const bool integer = holdsInteger(code);
    if (!integer && !holdsReal(code)) {
        tag.value.emplace<std::string>(m_codec.decoded(line));
    } else if (const auto whole = integer ? numberIn<int>(line) : std::nullopt) {
        tag.value.emplace<int>(*whole);
    } else {
        const auto real = numberIn<double>(line);
        if (!real || !std::isfinite(*real))
            fail(fmt::format("Zum Gruppencode {} fehlt eine Zahl", code));
        if (integer)
            tag.value.emplace<std::string>(fmt::format("{:.0f}", *real));
        else
            tag.value.emplace<double>(*real);
    }
    return tag;
}

} // namespace vexa::workbench
