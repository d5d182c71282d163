// An SQLite file, on disk or in memory. A failure is a `HostError` that names it.
#pragma once

#include "platform/database.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace vexa::workbench {

class SqliteFile {
public:
    enum class Access { Read, Create };
    /// Null is the empty value.
    using Row = std::vector<Variant>;

    SqliteFile(const std::string& path, Access access);
    /// Empty, and only in memory.
    SqliteFile();
    /// Read-only, from the bytes of a file; refuses a damaged one.
    static SqliteFile fromImage(std::string_view image);
    std::string image() const;

    /// Runs one statement, with the parameters bound to its question marks.
    std::vector<Row> run(std::string_view sql, const Row& parameters = {});
    /// The rows of a query, with their fields by name.
    Recordset records(std::string_view sql) const;
    /// All that the work writes is kept, or nothing of it.
    void transaction(const std::function<void()>& work);

private:
    void forEachRow(std::string_view sql, const Row& parameters,
                    const std::function<void(sqlite3_stmt*)>& visit) const;
    void require(bool succeeded) const;

    std::string m_path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
};

} // namespace vexa::workbench
