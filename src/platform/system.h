// What the operating system does for the add-in: files, settings, boxes and the time.
#pragma once

#include "platform/object.h"
#include "platform/text.h"

#include <chrono>

namespace vexa {

struct TextFile {
    std::vector<std::string> lines;
    TextEncoding encoding = TextEncoding::Windows1252; ///< the one the file was read in
};

/// Paths are written the Windows way, with "\" and in any letter case.
class FileSystem : public AutomationObject {
public:
    virtual bool FileExists(std::string_view path) const = 0;
    virtual bool FolderExists(std::string_view path) const = 0;
    /// The full paths of a folder's entries, ordered by name; none where it cannot be read.
    virtual std::vector<std::string> Files(std::string_view folder) const = 0;
    virtual std::vector<std::string> SubFolders(std::string_view folder) const = 0;

    /// The lines of a text file, as UTF-8, without UTF-8's byte-order mark: a file that is UTF-8 by
    /// `encodingOf` is read by characters, any other as Windows-1252. This and the following throw
    /// `HostError`.
    virtual TextFile ReadText(std::string_view path) const = 0;
    std::vector<std::string> ReadLines(std::string_view path) const { return ReadText(path).lines; }
    /// Writes with CR LF. An existing file is replaced only by the complete new one.
    virtual void WriteText(std::string_view path, const std::vector<std::string>& lines,
                           TextEncoding encoding) = 0;
    /// In Windows-1252, as the add-in writes its files and exports.
    void WriteLines(std::string_view path, const std::vector<std::string>& lines)
    {
        WriteText(path, lines, TextEncoding::Windows1252);
    }
    virtual void CopyFile(std::string_view source, std::string_view target, bool overwrite) = 0;
};

struct RegistryKey {
    std::string_view application;
    std::string_view section;
    std::string_view name;
};

/// The user's settings. Keys ignore letter case.
class Registry : public AutomationObject {
public:
    virtual std::optional<std::string> GetSetting(const RegistryKey& key) const = 0;
    virtual void SaveSetting(const RegistryKey& key, std::string_view text) = 0;
};

/// Makes a secret readable to the current user only. Its protected form is Base64 text.
class DataProtection : public AutomationObject {
public:
    virtual std::string Protect(std::string_view secret) = 0;
    /// Refuses what is damaged or was protected by another user.
    virtual std::string Unprotect(std::string_view base64) = 0;
};

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct FileRequest {
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    std::string title;
    std::string filter; ///< descriptions and patterns in turn, separated by "|"
    std::string folder;
    std::string fileName;
    bool mustExist = false;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; ///< 0xAARRGGBB, row by row from the top
};

/// The screen and the person before it.
class Desktop : public AutomationObject {
public:
    virtual BoxAnswer MsgBox(std::string_view text, std::string_view title, BoxButtons buttons) = 0;
    /// The chosen path; nothing where the user cancels.
    virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
    /// Lets the user drag a file's name, while the mouse button is down, onto whatever takes it.
    virtual void DragFile(std::string_view path) = 0;
    /// The preview of a drawing file; nothing where it cannot be read.
    virtual std::optional<Picture> Thumbnail(std::string_view path, int width, int height) = 0;
    /// Gives the focus to the window with that caption.
    virtual void AppActivate(std::string_view caption) = 0;
    /// Lets pending window messages through.
    virtual void DoEvents() = 0;
};

class Clock : public AutomationObject {
public:
    virtual std::chrono::local_seconds Now() const = 0;
    /// Lets window messages through for that long.
    virtual void Wait(std::chrono::milliseconds duration) = 0;
};

/// The services outlive the add-in.
struct System {
    FileSystem& files;
    Registry& registry;
    DataProtection& protection;
    Desktop& desktop;
    Clock& clock;
    std::string addinFolder; ///< without a closing "\"
    std::string userName;
};

} // namespace vexa
