// Tags as the lines of a DXF file.
#pragma once

#include "workbench/drawing/tags.h"

#include <functional>

namespace vexa::workbench {

class TagWriter {
public:
    /// Without UTF-8, texts are Windows-1252 with "\U+" escapes.
    TagWriter(std::function<void(std::string_view)> output, bool utf8)
        : m_output(std::move(output)), m_utf8(utf8)
    {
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
    void putLines(int code, std::string_view value);

    std::function<void(std::string_view)> m_output;
    bool m_utf8;
    std::string m_buffer;
};

} // namespace vexa::workbench
