// The user's settings, as a text file with a section for each application and version.
#pragma once

#include "platform/system.h"

#include <map>

namespace vexa::workbench {

class SettingsFile : public Registry {
public:
    explicit SettingsFile(std::string path);

    std::optional<std::string> GetSetting(const RegistryKey& key) const override;
    void SaveSetting(const RegistryKey& key, std::string_view text) override;

    /// Writes the file where a setting has changed; a dialog changes many at a time. What another
    /// running program has stored meanwhile stays in the file.
    void flush();
    /// What was wrong with the file, which was then set aside where it could be.
    const std::optional<std::string>& damage() const { return m_damage; }

private:
    struct IgnoringCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, IgnoringCase>;
    using Sections = std::map<std::string, Section, IgnoringCase>;

    Sections read() const;
    /// Moves the damaged file to a name of its own, and says where.
    std::string setAside();
    std::string keepDamaged(std::string_view reason);

    std::string m_path;
    Sections m_sections;
    Sections m_changes;     ///< not yet in the file
    bool m_hasNews = false; ///< a write that has failed is tried again only with the next change
    std::optional<std::string> m_damage;
    bool m_keepsDamaged = false; ///< a damaged file that could not be set aside is not written over
};

} // namespace vexa::workbench
