// Secrets: encrypted with a key that only the user can read, or kept as a hash.
#pragma once

#include "platform/system.h"

namespace vexa::workbench {

class KeyFileProtection : public DataProtection {
public:
    /// The key is made when the first secret is protected.
    explicit KeyFileProtection(std::string keyFile) : m_keyFile(std::move(keyFile)) {}

    std::string Protect(std::string_view secret) override;
    std::string Unprotect(std::string_view base64) override;

private:
    std::string m_keyFile;
};

std::string hashPassword(std::string_view password);
/// Throws `HostError` for a hash whose costs exceed those of `hashPassword`: it could keep the check going
/// without end.
bool matchesHash(std::string_view password, const std::string& hash);

} // namespace vexa::workbench
