// The operating system's part in the add-in's life, played by the workbench.
#pragma once

#include "workbench/app/workbench.h"
#include "workbench/system/disk_files.h"
#include "workbench/system/secrets.h"
#include "workbench/system/settings_file.h"

namespace vexa::workbench {

struct Workbench::Services : Desktop, Clock {
    /// Copies the starter data into the user's folder where they are not there yet.
    explicit Services(Workbench& owner);

    BoxAnswer MsgBox(std::string_view text, std::string_view title, BoxButtons buttons) override;
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    void DragFile(std::string_view path) override;
    std::optional<Picture> Thumbnail(std::string_view path, int width, int height) override;
    void AppActivate(std::string_view caption) override;
    void DoEvents() override;

    std::chrono::local_seconds Now() const override;
    void Wait(std::chrono::milliseconds duration) override;

    Workbench& workbench;
    std::string addinFolder;
    DiskFiles files;
    SettingsFile settings;
    KeyFileProtection protection;
    System system;
    bool yielding = false;
};

} // namespace vexa::workbench
