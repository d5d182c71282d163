/*
 * Keeps the settings in memory and in a text file of "[section]" and "key=value" lines. The
 * constructor loads the file, or sets a damaged one aside and starts empty; reading and saving
 * settings then touch only memory. `m_sections` holds the current values and `m_changes` those
 * still to be written, which `flush` lays over a fresh reading of the file. Section and key names
 * are compared without regard to letter case.
 */
#include "workbench/system/settings_file.h"

#include "platform/text.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/disk_files.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vexa::workbench {
namespace {

std::string sectionOf(const RegistryKey& key)
{
    return fmt::format("{}\\{}", key.application, key.section);
}

/// What would end a line or make it unreadable is written as "%" and its code in hexadecimal.
std::string escaped(std::string_view text)
{
    // "%" goes first; later it would also encode the percent signs of the other codes.
    const std::string lines = replaceAll(replaceAll(replaceAll(text, "%", "%25"), "\r", "%0D"), "\n", "%0A");
    return replaceAll(lines, std::string_view("\0", 1), "%00");
}

std::string unescaped(std::string_view text)
{
    // "%25" goes last: a stored "%250A" means the text "%0A", and decoding the percent sign first
    // would turn it into a line feed.
    const std::string lines = replaceAll(replaceAll(text, "%0A", "\n"), "%0D", "\r");
    return replaceAll(replaceAll(lines, "%00", std::string_view("\0", 1)), "%25", "%");
}

/// As `rename`, but false where `to` is taken.
bool renameToFree(const std::string& from, const std::string& to)
{
    // A taken name leaves `EEXIST` in `errno` on both ways, and `setAside` depends on that to try
    // the next one.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Where the file system cannot do that, a second name and then the first one's removal.
    return errno == EINVAL && link(from.c_str(), to.c_str()) == 0 && unlink(from.c_str()) == 0;
}

} // namespace

bool SettingsFile::IgnoringCase::operator()(const std::string& a, const std::string& b) const
{
    return toUpper(a) < toUpper(b);
}

SettingsFile::SettingsFile(std::string path) : m_path(std::move(path))
{
    try {
        // A file that does not exist yet is no damage. When `read` throws, `m_sections` stays
        // empty, and so the defaults apply.
        if (DiskFiles().FileExists(m_path))
            m_sections = read();
    } catch (const HostError& error) {
        m_damage = fmt::format("{}. {}", error.what(), setAside());
    }
}

std::string SettingsFile::setAside()
{
    // Those set aside before stay, up to a number that no one looks through.
    constexpr int mostAside = 100;
    const std::string first = m_path + ".bak";
    for (int number = 0; number < mostAside; ++number) {
        // The names run from ".bak" over ".bak.1" to ".bak.99".
        const std::string aside = number == 0 ? first : fmt::format("{}.{}", first, number);
        if (renameToFree(m_path, aside))
            return fmt::format("Es gelten die Vorgaben; die alte Datei heißt jetzt {}.", aside);
        // Any failure other than a taken name would not be cured by another number.
        if (errno != EEXIST)
            return keepDamaged(std::strerror(errno));
    }
    return keepDamaged(fmt::format("{} bis {}.{} gibt es schon", first, first, mostAside - 1));
}

std::string SettingsFile::keepDamaged(std::string_view reason)
{
    // From here on `flush` writes nothing, while settings can still be changed in memory.
    m_keepsDamaged = true;
    return fmt::format(
        "Es gelten die Vorgaben, und Änderungen werden nicht gespeichert: die Datei bleibt, wie "
        "sie ist, da sie sich nicht beiseitelegen lässt ({}).",
        reason);
}

SettingsFile::Sections SettingsFile::read() const
{
    Sections sections;
    Section* section = nullptr;
    int number = 0;
    for (const std::string& line : linesOf(readFile(m_path))) {
        ++number;
        // The first "=" separates, so a value may contain more of them.
        const auto equals = line.find('=');
        // A section that appears twice is continued, and a repeated key takes its last value.
        if (line.starts_with('[') && line.ends_with(']'))
            section = &sections[line.substr(1, line.size() - 2)];
        else if (section && equals != line.npos && line.find('\0') == line.npos)
            (*section)[line.substr(0, equals)] = unescaped(line.substr(equals + 1));
        else if (!line.empty())
            throw HostError(fmt::format("{}:{}: Die Einstellungsdatei ist beschädigt", m_path, number));
    }
    return sections;
}

std::optional<std::string> SettingsFile::GetSetting(const RegistryKey& key) const
{
    const auto section = m_sections.find(sectionOf(key));
    if (section == m_sections.end())
        return {};
    const auto value = section->second.find(std::string(key.name));
    return value == section->second.end() ? std::nullopt : std::optional(value->second);
}

void SettingsFile::SaveSetting(const RegistryKey& key, std::string_view text)
{
    // A new key is a change even when its text is empty, which is why `isNew` is asked as well.
    const auto [value, isNew] = m_sections[sectionOf(key)].try_emplace(std::string(key.name));
    if (!isNew && value->second == text)
        return;
    m_changes[sectionOf(key)][value->first] = value->second = text;
    m_hasNews = true;
}

void SettingsFile::flush()
{
    if (!m_hasNews || m_keepsDamaged)
        return;
    // The settings in memory serve where the file cannot be read; the assignment takes place only
    // once `read` has returned.
    Sections merged = m_sections;
    attempt([&] { merged = read(); });
    m_hasNews = false;
    // For the same key this program's change wins; other keys keep what the file says.
    for (const auto& [name, values] : m_changes)
        for (const auto& [key, value] : values)
            merged[name][key] = value;

    std::string text;
    for (const auto& [name, values] : merged) {
        text += fmt::format("[{}]\n", name);
        for (const auto& [key, value] : values)
            text += fmt::format("{}={}\n", key, escaped(value));
    }
    writeFile(m_path, text);
    // Cleared only after the write has succeeded, so that changes from a failed one go out with
    // the next.
    m_changes.clear();
}

} // namespace vexa::workbench
