// The texts of a DXF file: UTF-8 from R2007 on, and before that a code page with "\U+" escapes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vexa::workbench {

class TextCodec {
public:
    /// From the header's "$ACADVER" and "$DWGCODEPAGE", either of which may be empty.
    TextCodec(std::string_view version, std::string_view codePage);

    /// Without a known code page the bytes are UTF-8 where they can be, and else Windows-1252.
    std::string decoded(std::string_view bytes) const;
    std::string encoded(std::string_view text) const;

    /// The code page in which a drawing that came in this one is saved.
    static std::string forSaving(std::string_view codePage);

private:
    bool m_utf8;
    std::shared_ptr<void> m_decoder;
    std::shared_ptr<void> m_encoder;
};

} // namespace vexa::workbench
