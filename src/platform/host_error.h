// How the host says no.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace vexa {

/// A call that the host or one of its components refuses. The text is German and fit to be shown.
class HostError : public std::runtime_error {
public:
    /// The automation model's "unspecified error", 0x80004005.
    static constexpr int unspecified = -2147467259;

    explicit HostError(const std::string& description, int number = unspecified)
        : std::runtime_error(description), m_number(number)
    {
    }

    int number() const { return m_number; }

private:
    int m_number;
};

/// Runs a step that may be refused while the work goes on, and tells whether it went through.
template <class Step>
bool attempt(Step&& step)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const HostError&) {
        return false;
    }
}

} // namespace vexa
