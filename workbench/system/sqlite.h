// An SQLite file. A failure is a `HostError` that names it.
#pragma once

#include "platform/object.h"

#include <functional>

struct sqlite3;

namespace vexa::workbench {

class SqliteFile {
public:
    enum class Access { Read, Create };
    /// Null is the empty value.
    using Row = std::vector<Variant>;

    SqliteFile(const std::string& path, Access access);

    /// Runs one statement, with the parameters bound to its question marks.
    std::vector<Row> run(std::string_view sql, const Row& parameters = {});
    /// All that the work writes is kept, or nothing of it.
    void transaction(const std::function<void()>& work);

private:
    void require(bool succeeded) const;

    std::string m_path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

} // namespace vexa::workbench
