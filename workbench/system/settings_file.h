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

    /// Writes the file where a setting has changed; a dialog changes many at a time.
    void flush();
    /// What was wrong with the file, which was then set aside.
    const std::optional<std::string>& damage() const { return m_damage; }

private:
    struct IgnoringCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Section = std::map<std::string, std::string, IgnoringCase>;

    void read();

    std::string m_path;
    std::map<std::string, Section, IgnoringCase> m_sections;
    bool m_changed = false;
    std::optional<std::string> m_damage;
};

} // namespace vexa::workbench
