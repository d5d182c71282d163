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

    void putLines(int code, std::string_view value);

    std::function<void(std::string_view)> m_output;
    TextCodec m_codec;
    std::string m_buffer;
    std::size_t m_used = 0;
};

} // namespace vexa::workbench
