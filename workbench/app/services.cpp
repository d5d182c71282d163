#include "workbench/app/services.h"

#include "workbench/commands/scoped_value.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"
#include "workbench/window/window.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <fcntl.h>
#include <fmt/core.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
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

/// A copy that is being made holds this file, locked, until just before it gets its name.
constexpr std::string_view unfinishedMark = ".vexa-unfinished";

std::string unfinishedName(std::string_view folder, std::intmax_t process)
{
    return fmt::format("{}.{}.tmp", folder, process);
}

/// The process of the name "FOLDER.PID.tmp", if that is its form.
std::optional<std::intmax_t> processOf(std::string_view name, std::string_view folder)
{
    constexpr std::string_view suffix = ".tmp";
    constexpr std::size_t longestNumber = 10;
    if (!name.starts_with(folder) || !name.ends_with(suffix) ||
        name.size() <= folder.size() + 1 + suffix.size() || name[folder.size()] != '.')
        return {};
    const std::string_view digits =
        name.substr(folder.size() + 1, name.size() - folder.size() - 1 - suffix.size());
    if (digits.size() > longestNumber || digits.front() == '0' ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::stoll(std::string(digits));
}

bool isAlive(std::intmax_t process)
{
    return process != getpid() && (kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

/// Removes the copies that a killed program left: only what has the name, is a folder of the user's own,
/// holds the mark, and whose program has gone and holds no lock on it.
void removeAbandonedCopies(const fs::path& home, std::string_view folder)
{
    std::error_code error;
    std::error_code ignored; // what cannot be removed stays, and the others are still looked at
    for (fs::directory_iterator entry(home, error), end; !error && entry != end; entry.increment(error)) {
        const auto process = processOf(entry->path().filename().native(), folder);
        struct stat found {};
        if (!process || isAlive(*process) || lstat(entry->path().c_str(), &found) != 0 ||
            !S_ISDIR(found.st_mode) || found.st_uid != getuid())
            continue;
        const std::string mark = entry->path() / unfinishedMark;
        const int descriptor = open(mark.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        struct stat marked {};
        if (fstat(descriptor, &marked) == 0 && S_ISREG(marked.st_mode) &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            fs::remove_all(entry->path(), ignored);
        close(descriptor);
    }
}

volatile std::sig_atomic_t heldSignal = 0;

extern "C" void holdSignal(int number)
{
    heldSignal = number;
}

/// Signals that end the program wait until the copy is whole, and then end it.
class SignalsHeldBack {
public:
    SignalsHeldBack()
    {
        struct sigaction hold {};
        hold.sa_handler = holdSignal;
        sigemptyset(&hold.sa_mask);
        for (std::size_t i = 0; i < endingSignals.size(); ++i)
            sigaction(endingSignals[i], &hold, &m_before[i]);
    }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
    ~SignalsHeldBack()
    {
        for (std::size_t i = 0; i < endingSignals.size(); ++i)
            sigaction(endingSignals[i], &m_before[i], nullptr);
        if (const int number = heldSignal) {
            heldSignal = 0;
            raise(number);
        }
    }

private:
    static constexpr std::array endingSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, endingSignals.size()> m_before{};
};

/// The folder appears only once it is complete.
std::string provideAddinFolder(const std::string& home)
{
    std::string folder = home + "/addin";
    removeAbandonedCopies(home, "addin");
    std::error_code error;
    if (fs::exists(folder, error))
        return folder;

    const std::string starter = starterFolder() + "/addin";
    if (!fs::is_directory(starter, error))
        throw HostError(starter + ": Die Startdaten des Programms fehlen");
    makeFolders(home);
    const SignalsHeldBack whileCopying;
    const std::string unfinished = unfinishedName(folder, getpid());
    const fs::path mark = fs::path(unfinished) / unfinishedMark;
    bool made = false;
    int descriptor = -1;
    try {
        made = fs::create_directory(unfinished);
        if (!made)
            throw fs::filesystem_error("", unfinished, std::make_error_code(std::errc::file_exists));
        descriptor = open(mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0)
            throw fs::filesystem_error("", mark, std::error_code(errno, std::generic_category()));
        for (const fs::path& entry : fs::directory_iterator(starter))
            copyWritable(entry, unfinished / entry.filename());
        fs::remove(mark);
        close(std::exchange(descriptor, -1));
        fs::rename(unfinished, folder);
    } catch (const fs::filesystem_error& failure) {
        // Only what this program made goes: a folder of that name that was there already is left alone.
        if (made)
            fs::remove_all(unfinished, error);
        if (descriptor >= 0)
            close(descriptor);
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
