// Reading an Access file (Jet 3 or 4).
#pragma once

#include <string>

namespace vexa::workbench {

/// The file's user tables, as the bytes of an SQLite database. Throws `HostError` where it is damaged.
std::string accessToSqlite(std::string content);

} // namespace vexa::workbench
