// A variable with another value for a while.
#pragma once

#include <utility>

namespace vexa::workbench {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value)
        : m_variable(variable), m_before(std::exchange(variable, std::move(value)))
    {
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_before); }

private:
    T& m_variable;
    T m_before;
};

} // namespace vexa::workbench
