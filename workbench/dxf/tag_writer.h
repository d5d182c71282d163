// Tags as the lines of a DXF file.
#pragma once

#include "workbench/drawing/tags.h"
#include "workbench/dxf/text_codec.h"

#include <functional>

namespace vexa::workbench {

class TagWriter {
public:
    TagWriter(std::function<void(std::string_view)> output, TextCodec codec)
        : m_output(std::move(output)), m_codec(std::move(codec))
    {
        m_buffer.resize(bufferSize);
    }

    void put(int code, std::string_view text);
    void put(int code, int number);
    /// With as many digits as bring back every bit.
    void put(int code, double number);
    void put(int code, Point3 point);
    void put(const Tag& tag);
    void put(TagView tags);
    void putHandle(int code, Handle handle);

    template <class T>
    void putUnless(int code, const T& value, const T& usual)
    {
        if (value != usual)
            put(code, value);
    }

    void flush();

private:
    static constexpr std::size_t bufferSize = 1 << 20;
    /// The line of any group code, with its line break, and the line break after the value.
    static constexpr std::size_t longestCode = 16;

    /// Where the next line goes, with room for a group code and a value of that size.
    char* room(std::size_t valueSize)
    {
        if (m_used + longestCode + valueSize > m_buffer.size())
            makeRoom(valueSize);
        return m_buffer.data() + m_used;
    }
    void makeRoom(std::size_t valueSize);
    static char* putCode(char* out, int code);
    /// A text with a control character, or with a character that has no byte of its own in the code page.
    void putEncoded(int code, std::string_view text);
    void putLines(int code, std::string_view value);
    void finish(char* end) { m_used = end - m_buffer.data(); }

    std::function<void(std::string_view)> m_output;
    TextCodec m_codec;
    std::string m_buffer;
    std::size_t m_used = 0;
    std::string m_encoded; ///< the bytes of the latest text that is not plain
};

} // namespace vexa::workbench
