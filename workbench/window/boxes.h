// The message boxes and file dialogs of someone who sits before the window.
#pragma once

#include "platform/system.h"

#include <QCursor>

class QWidget;

namespace vexa::workbench {

/// The add-in may be showing its hourglass while it asks; the user then needs the usual pointer.
class WithoutHourglass {
public:
    WithoutHourglass();
    WithoutHourglass(const WithoutHourglass&) = delete;
    WithoutHourglass& operator=(const WithoutHourglass&) = delete;
    ~WithoutHourglass();

private:
    std::vector<QCursor> m_suspended;
};

BoxAnswer showBox(QWidget& window, std::string_view text, std::string_view title, BoxButtons buttons);
/// A path of this machine.
std::optional<std::string> showFileDialog(QWidget& window, const FileRequest& request);
/// Yes to save, No to discard, or Cancel.
BoxAnswer askAboutChanges(QWidget& window, const std::string& drawingName);

} // namespace vexa::workbench
