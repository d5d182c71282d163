#include "workbench/app/services.h"

#include "workbench/commands/scoped_value.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"
#include "workbench/window/window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <fmt/core.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

namespace vexa::workbench {
namespace {

namespace fs = std::filesystem;

/// The copy is the user's to change, even where the original is write-protected.
void copyWritable(const fs::path& source, const fs::path& target)
{
    if (!fs::is_directory(source)) {
        fs::copy_file(source, target);
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        return;
    }
    fs::create_directory(target);
    for (const fs::path& entry : fs::directory_iterator(source))
        copyWritable(entry, target / entry.filename());
}

/// The folder appears only once it is complete.
std::string provideAddinFolder(const std::string& home)
{
    std::string folder = home + "/addin";
    std::error_code error;
    if (fs::exists(folder, error))
        return folder;

    const std::string starter = starterFolder() + "/addin";
    if (!fs::is_directory(starter, error))
        throw HostError(starter + ": Die Startdaten des Programms fehlen");
    makeFolders(home);
    const std::string unfinished = fmt::format("{}.{}.tmp", folder, getpid());
    try {
        copyWritable(starter, unfinished);
        fs::rename(unfinished, folder);
    } catch (const fs::filesystem_error& failure) {
        fs::remove_all(unfinished, error);
        // Another program that was started at the same time may have made it.
        if (!fs::exists(folder, error))
            throw HostError(fmt::format("{}: Der Ordner kann nicht angelegt werden ({})", folder,
                                        failure.code().message()));
    }
    return folder;
}

std::string userName()
{
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_name : "";
}

} // namespace

std::string starterFolder()
{
    std::error_code error;
    return (fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "share/vexa").string();
}

Workbench::Services::Services(Workbench& owner)
    : workbench(owner),
      addinFolder(provideAddinFolder(owner.setup().home)),
      settings(owner.setup().home + "/settings.ini"),
      protection(owner.setup().home + "/secret.key"),
      system{files,
             settings,
             protection,
             *this,
             owner.setup().clock ? *owner.setup().clock : *this,
             windowsPath(addinFolder),
             userName()}
{
}

BoxAnswer Workbench::Services::MsgBox(std::string_view text, std::string_view title, BoxButtons buttons)
{
    workbench.terminal().transcript.writeLine(fmt::format("[{}] {}", title, text));
    return workbench.terminal().user->answerBox(text, title, buttons);
}

std::optional<std::string> Workbench::Services::ChooseFile(const FileRequest& request)
{
    FileRequest native = request;
    native.folder = nativePath(request.folder);
    native.fileName = nativePath(request.fileName);
    const auto path = workbench.terminal().user->chooseFile(native);
    return path ? std::optional(windowsPath(*path)) : std::nullopt;
}

void Workbench::Services::DragFile(std::string_view path)
{
    workbench.terminal().user->dragFile(std::string(path));
}

std::optional<Picture> Workbench::Services::Thumbnail(std::string_view path, int width, int height)
{
    const auto& paint = workbench.setup().thumbnail;
    return paint ? paint(nativePath(path), width, height) : std::nullopt;
}

void Workbench::Services::AppActivate(std::string_view)
{
    if (workbench.m_window)
        workbench.m_window->activate();
}

void Workbench::Services::DoEvents()
{
    const ScopedValue inside(yielding, true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::chrono::local_seconds Workbench::Services::Now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return std::chrono::local_seconds(std::chrono::seconds(now.toSecsSinceEpoch() + now.offsetFromUtc()));
}

void Workbench::Services::Wait(std::chrono::milliseconds duration)
{
    const ScopedValue inside(yielding, true);
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vexa::workbench
