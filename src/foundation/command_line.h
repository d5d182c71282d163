// Talking to the user on the host's command line, and making sure that the host is free.
#pragma once

#include "foundation/scopes.h"

namespace vexa {

/// Sends the text and a carriage return, without echo.
void Acad_SendCommandSilent(Context& cx, std::string_view command);

/// Asks on a line of its own. The base of the rubber band is in the current user coordinates.
std::optional<Point3> Acad_GetPoint(Context& cx, std::string_view prompt, std::optional<Point3> base = {});
/// Asks until the picked entity's `ObjectName` matches the pattern, such as "*line", or nothing is picked.
Ref<AcadEntity> Acad_GetEntityOfType(Context& cx, std::string_view prompt, std::string_view typePattern);

/// Ends an action with a message on a line of its own, after which the host's prompt shows again.
void closingMessage(Context& cx, std::string_view text);
/// Runs the work, and says on the command line why it was refused.
void sayRefusal(Context& cx, const std::function<void()>& work);

/// Prints a new title once and a mark for each `every` calls; with `done`, the closing line.
void Acad_ProgressPrompt(Context& cx, int every, bool done, std::string_view text);

/// A progress display with a title and a mark for each item, closed when the scope ends.
class Progress : AtScopeEnd {
public:
    Progress(Context& cx, std::string_view title);
    void step() const;

private:
    Context& m_cx;
};

/// Waits for the host to become idle; true, after a message if asked for, where it does not.
bool Acad_IsBusy(Context& cx, int waitSeconds = 5, int intervalSeconds = 1, bool showMessage = true);

} // namespace vexa
