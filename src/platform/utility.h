// The command line, as the add-in talks to the user through it.
#pragma once

#include "platform/entities.h"

namespace vexa {

/// Every request gives nothing for Escape and, unless it says otherwise, for Enter alone.
///
/// A base point, from which the host draws a rubber band, is given in the current user coordinates.
/// The answer is in world coordinates.
class AcadUtility : public AutomationObject {
public:
    /// For `InitializeUserInput`: other text ends the request instead of being asked for again.
    static constexpr int anyInput = 128;

    /// Writes to the command line. A carriage return starts a new line.
    virtual void Prompt(std::string_view text) = 0;

    virtual std::optional<Point3> GetPoint(std::string_view prompt, std::optional<Point3> base = {}) = 0;
    virtual std::optional<double> GetAngle(std::string_view prompt, Point3 base) = 0;
    /// A typed number or the distance of two points; Enter gives `onEnter`.
    virtual std::optional<double> GetDistance(std::string_view prompt,
                                              std::optional<double> onEnter = {}) = 0;
    virtual std::optional<double> GetReal(std::string_view prompt) = 0;
    /// Enter gives the empty text.
    virtual std::optional<std::string> GetString(std::string_view prompt, bool allowSpaces) = 0;
    /// The keyword that the answer names or abbreviates; Enter gives the empty text.
    virtual std::optional<std::string> GetKeyword(std::string_view prompt) = 0;
    /// A pick that hits nothing gives nothing, too. An empty prompt stands for the host's own.
    virtual Ref<AcadEntity> GetEntity(std::string_view prompt) = 0;

    /// Sets the keywords of the next request, separated by blanks; their capitals abbreviate them.
    virtual void InitializeUserInput(int bits, std::string_view keywords) = 0;
};

} // namespace vexa
