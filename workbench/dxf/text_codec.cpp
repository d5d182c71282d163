/*
 * Converts between UTF-8 and the bytes of a DXF file, which are UTF-8 from one version on and
 * before that a code page with escapes. The constructor opens an iconv converter for each
 * direction and, where a character takes one byte, has tableFor run the high bytes through both,
 * so that later calls mostly look up instead of converting. Reading goes from decoded through
 * fromCodePage to withoutEscapes. Writing has a fast path, encodedShort, which gives null for a
 * text that needs appendEncoded. Copies of a codec share its converters, and an iconv descriptor
 * keeps state, so two threads must not convert with them at once.
 */
#include "workbench/dxf/text_codec.h"

#include "platform/text.h"
#include "workbench/drawing/tags.h"
#include "workbench/dxf/eight_bytes.h"

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vexa::workbench {
namespace {

// Versions are compared as text, which works because they have the same length and form: "AC1018"
// sorts before "AC1021" and "AC1032" after it.
constexpr std::string_view firstUtf8Version = "AC1021";
constexpr std::string_view western = "ANSI_1252";
constexpr std::string_view escapeOpening = "\\U+";

/// Null where this machine does not know the code page.
std::shared_ptr<void> converterFor(std::string_view codePage, bool decodes)
{
    const std::string name = toUpper(codePage);
    if (!name.starts_with("ANSI_") && !name.starts_with("DOS"))
        return nullptr;
    // "ANSI_1252" becomes "CP1252" and "DOS850" becomes "CP850".
    const std::string charset = "CP" + name.substr(name.starts_with("DOS") ? 3 : 5);
    const iconv_t converter =
        decodes ? iconv_open("UTF-8", charset.c_str()) : iconv_open(charset.c_str(), "UTF-8");
    // iconv_open reports failure as -1, not as null, so this has to be tested before the shared
    // pointer takes the value and would later close it.
    if (reinterpret_cast<std::intptr_t>(converter) == -1)
        return nullptr;
    return {converter, iconv_close};
}

/// Nothing unless every character has its exact counterpart.
std::optional<std::string> converted(void* converter, std::string from)
{
    // UTF-8 needs at most four bytes for a character, so four for each byte of input leave room in
    // either direction.
    std::string to(4 * from.size(), '\0');
    char* in = from.data();
    char* out = to.data();
    std::size_t inLeft = from.size();
    std::size_t outLeft = to.size();
    // iconv returns the number of characters that it replaced by something similar, or -1 on
    // failure, so zero alone means an exact conversion.
    const bool exact = iconv(converter, &in, &inLeft, &out, &outLeft) == 0;
    // Some code pages hold a letter back until they know that no accent follows.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    // The call above also puts the converter back into its initial state. It runs after a failure
    // too, or the next text would start from what this one left behind.
    return exact ? std::optional(to.substr(0, to.size() - outLeft)) : std::nullopt;
}

bool isAscii(std::string_view bytes)
{
    return std::ranges::none_of(bytes, [](unsigned char byte) { return byte >= 0x80; });
}

/// "\U+00E4" is "ä". A character beyond those four digits is written as two escapes.
std::string withoutEscapes(const std::string& text)
{
    constexpr std::size_t size = 7;
    std::u32string characters;
    std::size_t done = 0;
    // An escape cut short by the end of the text stays as it is written.
    for (auto at = text.find(escapeOpening); at != text.npos && at + size <= text.size();
         at = text.find(escapeOpening, at + 1)) {
        // An escape for an ASCII character is not resolved. As done stays where it is, its seven
        // bytes are copied along with the text that follows.
        const auto unit = static_cast<char32_t>(parseHandle(std::string_view(text).substr(at + 3, 4)));
        if (unit < 0x80)
            continue;
        characters += toCharacters(std::string_view(text).substr(done, at - done));
        // Joins two escapes that are the halves of a surrogate pair. "\U+D83D\U+DE00" first leaves
        // 0xD83D at the back, and then 0x10000 + (0x3D << 10) + 0x200 makes it U+1F600. The text
        // between two escapes was appended just before, so halves that are apart do not join.
        if (unit >> 10 == 0x37 && !characters.empty() && characters.back() >> 10 == 0x36)
            characters.back() = 0x10000 + ((characters.back() & 0x3FF) << 10) + (unit & 0x3FF);
        else
            characters += unit;
        done = at + size;
    }
    return toUtf8(characters) + text.substr(done);
}

/// Goes through a text's runs of ASCII and its other characters without a string of them. False, midway,
/// where it is no UTF-8.
template <class UseRun, class UseCharacter>
bool forEachCharacter(std::string_view text, const UseRun& useRun, const UseCharacter& use)
{
    const auto isWide = [](unsigned char byte) { return byte >= 0x80; };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t runEnd = std::find_if(text.begin() + at, text.end(), isWide) - text.begin();
        if (runEnd > at) {
            useRun(text.substr(at, runEnd - at));
            at = runEnd;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells the size. Those below 0xC2 are continuation bytes or would open a
        // needlessly long form, and those above 0xF4 lie beyond U+10FFFF, so both count as an
        // error.
        const std::size_t size = lead < 0xC2 || lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (size == 0 || at + size > text.size())
            return false;
        // Keeps the payload of the lead byte: five bits for size 2, four for 3, three for 4. "€"
        // is E2 82 AC: 0xE2 leaves 2, then 0x82, then 0x20AC.
        char32_t character = lead & (0xFFu >> (size + 1));
        for (std::size_t i = 1; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            if ((byte & 0xC0) != 0x80)
                return false;
            character = character << 6 | (byte & 0x3F);
        }
        use(character);
        at += size;
    }
    return true;
}

// A character beyond four digits is split into a surrogate pair, which withoutEscapes joins again:
// U+1F600 gives D83D and DE00. The low half needs no subtraction, since 0x10000 has no bits among
// the lowest ten.
void appendEscaped(std::string& bytes, char32_t character)
{
    if (character >= 0x10000) {
        appendEscaped(bytes, 0xD800 + ((character - 0x10000) >> 10));
        return appendEscaped(bytes, 0xDC00 + (character & 0x3FF));
    }
    constexpr std::string_view digits = "0123456789ABCDEF";
    bytes += escapeOpening;
    // Leading zeros are kept, because the reader takes exactly four digits.
    for (int shift = 12; shift >= 0; shift -= 4)
        bytes += digits[(character >> shift) & 0xF];
}

} // namespace

// Each member is computed from those before it, so they must stay declared in this order. With an
// unknown code page both converters are null, and what is not ASCII is then written as escapes.
TextCodec::TextCodec(std::string_view version, std::string_view codePage)
    : m_utf8(version >= firstUtf8Version),
      m_decoder(m_utf8 ? nullptr : converterFor(codePage, true)),
      m_encoder(m_utf8 ? nullptr : converterFor(codePage, false)),
      m_table(m_decoder && m_encoder ? tableFor(codePage, m_decoder.get(), m_encoder.get()) : nullptr)
{
}

std::shared_ptr<const TextCodec::Table> TextCodec::tableFor(std::string_view codePage, void* decoder,
                                                            void* encoder)
{
    // Two bytes a character, or accents that join the letter before them.
    constexpr std::array<std::string_view, 7> unfit = {"932", "936", "949", "950", "1255", "1258", "1361"};
    const std::string name = toUpper(codePage);
    if (std::ranges::any_of(unfit, [&](std::string_view number) { return name.ends_with(number); }))
        return nullptr;

    auto table = std::make_shared<Table>();
    // The first entry for a character stays, as emplace does not replace it. In Windows-1252 "ä"
    // goes to narrow[0xE4] as well, while "€", at U+20AC, lies beyond narrow and is found only in
    // the map.
    const auto encodeAs = [&](char32_t character, std::string bytes) {
        const auto [known, added] = table->encoded.emplace(character, std::move(bytes));
        if (added && character < table->narrow.size() && known->second.size() == 1)
            table->narrow[character] = known->second.front();
    };
    std::vector<int> undefined;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        auto& text = table->decoded[byte - 0x80];
        text = converted(decoder, std::string(1, static_cast<char>(byte)));
        if (!text)
            undefined.push_back(byte);
        const std::u32string characters = text ? toCharacters(*text) : U"";
        // The bytes come from the encoder, not from the loop, so a character gets an entry here
        // only if the page can also write it.
        if (characters.size() == 1)
            if (auto bytes = converted(encoder, *text))
                encodeAs(characters.front(), std::move(*bytes));
    }
    // A byte that the page lacks stands for itself alone, as one of the private use area, which saving turns
    // back into the byte. No character that the user may type stands for it, so none is saved as that byte.
    constexpr char32_t standingIn = 0xF700;
    // Byte 0x81, if undefined, decodes as U+F781. This runs after the loop above so that real
    // characters claim their entries first. From here on each element of decoded has a value,
    // which fromCodePage relies on when it dereferences them.
    for (const int byte : undefined) {
        const char32_t character = standingIn + static_cast<char32_t>(byte);
        table->decoded[byte - 0x80] = toUtf8({&character, 1});
        encodeAs(character, std::string(1, static_cast<char>(byte)));
    }
    return table;
}

std::string TextCodec::decoded(std::string_view bytes) const
{
    if (isPlain(bytes))
        return std::string(bytes);
    std::string text = isAscii(bytes) ? std::string(bytes) : fromCodePage(bytes);
    // No code page makes a backslash of other bytes.
    if (bytes.find('\\') != bytes.npos && contains(text, escapeOpening))
        return withoutEscapes(text);
    return text;
}

bool TextCodec::isPlain(std::string_view bytes)
{
    constexpr std::uint64_t highBits = 0x8080808080808080; // those of bytes that are no ASCII
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        const std::uint64_t eight = eightBytesAt(bytes.data() + at);
        // A backslash is ASCII but still not plain, since it may open an escape that decoded has
        // to resolve.
        if (((eight & highBits) | bytesEqual(eight, '\\')) != 0)
            return false;
    }
    // The rest without a branch for each byte.
    static constexpr auto special = [] {
        std::array<bool, 256> table{};
        for (std::size_t byte = 0x80; byte < table.size(); ++byte)
            table[byte] = true;
        table['\\'] = true;
        return table;
    }();
    bool found = false;
    for (; at < bytes.size(); ++at)
        found |= special[static_cast<unsigned char>(bytes[at])];
    return !found;
}

void TextCodec::appendEncoded(std::string& bytes, std::string_view text) const
{
    if (m_utf8)
        return void(bytes += text);
    const std::size_t start = bytes.size();
    // Goes from the cheapest lookup to the last resort. In Windows-1252 "ä" is one byte from
    // narrow, while "Ω" has none and becomes "\U+03A9".
    const auto encode = [&](char32_t character) {
        if (character < 0x80)
            bytes += static_cast<char>(character);
        else if (m_table && character < m_table->narrow.size() && m_table->narrow[character] != 0)
            bytes += m_table->narrow[character];
        else if (const auto known = encodedCharacter(character))
            bytes += *known;
        else
            appendEscaped(bytes, character);
    };
    if (!forEachCharacter(
            text, [&](std::string_view run) { bytes += run; }, encode)) {
        // The pass stopped partway with some characters already appended. They are taken back, but
        // not what the caller had in bytes before, and the whole text starts again through
        // toCharacters.
        bytes.resize(start);
        for (const char32_t character : toCharacters(text))
            encode(character);
    }
}

// The caller must provide text.size() bytes at out. On null, part of the text may already be
// there, and the caller must not count it as written.
char* TextCodec::encodedShort(std::string_view text, char* out) const
{
    // Eight bytes at a time while they are all printable ASCII, then four: none has its high bit set,
    // before or after taking a blank from each.
    std::size_t at = 0;
    const auto copyPlain = [&]<class Bytes>(Bytes blanks) {
        const auto highBits = static_cast<Bytes>(blanks << 2); // 0x80 in each byte
        Bytes bytes = 0;
        if (at + sizeof bytes > text.size())
            return false;
        std::memcpy(&bytes, text.data() + at, sizeof bytes);
        // Taking 0x20 from a byte below it borrows and sets that byte's own high bit, so a borrow
        // cannot start unnoticed. 0x41 leaves 0x21 and passes, 0x0A leaves 0xEA and fails.
        if (((bytes - blanks) | bytes) & highBits)
            return false;
        std::memcpy(out, &bytes, sizeof bytes);
        at += sizeof bytes;
        out += sizeof bytes;
        return true;
    };
    while (copyPlain(std::uint64_t{0x2020202020202020}))
        continue;
    // The loop may have stopped at a special byte in the second half of its eight, so the first
    // four can still go in one step.
    copyPlain(std::uint32_t{0x20202020});
    const char* narrow = m_table ? m_table->narrow.data() : nullptr;
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= ' ' && byte < 0x80) {
            *out++ = static_cast<char>(byte);
        } else if (byte < ' ') {
            return nullptr;
        } else if (m_utf8) {
            *out++ = static_cast<char>(byte);
        } else {
            // Two bytes of UTF-8 hold the characters below U+0800.
            const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
            if (!narrow || byte < 0xC2 || byte >= 0xE0 || (next & 0xC0) != 0x80)
                return nullptr;
            // Rebuilds the character as the index: "ä" is C3 A4, and 3 << 6 | 0x24 is 0xE4. Two
            // bytes become one, so the output stays within the size of the text.
            const char encoded = narrow[(byte & 0x1F) << 6 | (next & 0x3F)];
            if (encoded == 0)
                return nullptr;
            *out++ = encoded;
            ++at;
        }
    }
    return out;
}

std::string TextCodec::fromCodePage(std::string_view bytes) const
{
    // Serves both the versions in UTF-8 and the code pages without a converter.
    if (!m_decoder)
        return toUtf8(toCharacters(bytes));
    if (!m_table) {
        // The conversion is all or nothing, so a single bad byte has the whole text read as
        // Windows-1252.
        auto known = converted(m_decoder.get(), std::string(bytes));
        return known ? std::move(*known) : fromWindows1252(bytes);
    }
    // Measured first, so that the text is made in its size.
    std::size_t size = 0;
    for (const unsigned char byte : bytes)
        size += byte < 0x80 ? 1 : m_table->decoded[byte - 0x80]->size();
    std::string text(size, '\0');
    char* out = text.data();
    for (const unsigned char byte : bytes) {
        if (byte < 0x80)
            *out++ = static_cast<char>(byte);
        else
            out = std::ranges::copy(*m_table->decoded[byte - 0x80], out).out;
    }
    return text;
}

// The table is asked first because it holds the characters that tableFor lets stand for undefined
// bytes. The converter serves pages without a table and characters that the table lacks.
std::optional<std::string> TextCodec::encodedCharacter(char32_t character) const
{
    if (m_table)
        if (const auto found = m_table->encoded.find(character); found != m_table->encoded.end())
            return found->second;
    return m_encoder ? converted(m_encoder.get(), toUtf8({&character, 1})) : std::nullopt;
}

// The converter is opened only to see whether this machine has one. A DOS page, or one that is
// unknown here, is replaced by ANSI_1252, and a kept name comes back in upper case.
std::string TextCodec::forSaving(std::string_view codePage)
{
    const std::string name = toUpper(codePage);
    return name.starts_with("ANSI_") && converterFor(name, false) ? name : std::string(western);
}

} // namespace vexa::workbench
