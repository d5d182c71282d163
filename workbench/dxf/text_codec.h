// The texts of a DXF file: UTF-8 from R2007 on, and before that a code page with "\U+" escapes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vexa::workbench {

class TextCodec {
public:
    /// From the header's "$ACADVER" and "$DWGCODEPAGE", either of which may be empty.
    TextCodec(std::string_view version, std::string_view codePage);

    /// Without a known code page the bytes are UTF-8 where they can be, and else Windows-1252.
    std::string decoded(std::string_view bytes) const;
    /// Whether every code page and version reads the bytes as they are.
    static bool isPlain(std::string_view bytes);
    /// Appends the text's bytes in this code page and version.
    void appendEncoded(std::string& bytes, std::string_view text) const;
    /// The same for most texts, with no more bytes than the text has: those without control characters whose
    /// other characters have a byte each or are kept as UTF-8. The end of the bytes, or else null.
    char* encodedShort(std::string_view text, char* out) const;

    /// The code page in which a drawing that came in this one is saved.
    static std::string forSaving(std::string_view codePage);

private:
    std::string fromCodePage(std::string_view bytes) const;
    std::optional<std::string> encodedCharacter(char32_t character) const;

    /// What the converters make of each character of a code page of one byte a character, computed once.
    struct Table {
        std::array<std::optional<std::string>, 128> decoded; ///< of the bytes from 0x80 on, each one's own
        std::unordered_map<char32_t, std::string> encoded;
        std::array<char, 0x800> narrow{}; ///< the byte of each character below U+0800 that has one, or 0
    };
    static std::shared_ptr<const Table> tableFor(std::string_view codePage, void* decoder, void* encoder);

    bool m_utf8;
    std::shared_ptr<void> m_decoder;
    std::shared_ptr<void> m_encoder;
    std::shared_ptr<const Table> m_table; ///< null for the code pages of several bytes a character
};

} // namespace vexa::workbench
