/*
 * Wraps an SQLite connection, to a file, to memory or to a serialized image, and turns results
 * into `Variant` values. Statements go through `forEachRow`, which prepares, binds, steps and
 * finalizes; `run` collects plain rows from it and `records` rows with named fields. Failed SQLite
 * calls are passed to `require`, which throws a `HostError` with the connection's last message.
 */
#include "workbench/system/sqlite.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace vexa::workbench {
namespace {

constexpr int millisecondsToWaitForOthers = 5000;

int bindParameter(sqlite3_stmt* statement, int position, const Variant& value)
{
    if (const auto* whole = std::get_if<int>(&value))
        return sqlite3_bind_int(statement, position, *whole);
    if (const auto* real = std::get_if<double>(&value))
        return sqlite3_bind_double(statement, position, *real);
    // The null destructor tells SQLite not to copy the text, so the parameters must outlive the
    // statement, as they do in `forEachRow`. The explicit size keeps NUL bytes inside the text.
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, position, text->data(), text->size(), nullptr, SQLITE_UTF8);
    return sqlite3_bind_null(statement, position);
}

Variant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // An integer outside the range of `int` becomes a `double`: 3000000000 comes back as
        // 3000000000.0.
        if (std::in_range<int>(sqlite3_column_int64(statement, column)))
            return sqlite3_column_int(statement, column);
        [[fallthrough]];
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        // The length is asked after the text, because fetching the text may convert the value and
        // change its size.
        return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
    }
}

// Fields are stored in upper case, as "NAME" and, where the column comes from a table, also as
// "TABLE.NAME". If tables A and B both supply ID, "A.ID" and "B.ID" remain and the bare "ID" is
// dropped.
DatabaseRow namedFields(sqlite3_stmt* statement)
{
    DatabaseRow row;
    std::set<std::string> ambiguous;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const std::string name = toUpper(sqlite3_column_name(statement, column));
        const Variant value = columnValue(statement, column);
        if (!row.fields.emplace(name, value).second)
            ambiguous.insert(name);
        // Null for an expression, which belongs to no table.
        if (const char* table = sqlite3_column_table_name(statement, column))
            row.fields.emplace(toUpper(table) + '.' + name, value);
    }
    // Erasing waits until all columns are seen; otherwise a third column of the same name would be
    // let in again.
    for (const std::string& name : ambiguous)
        row.fields.erase(name);
    return row;
}

} // namespace

SqliteFile::SqliteFile(const std::string& path, Access access)
    : m_path(path), m_connection(nullptr, sqlite3_close)
{
    // An absolute path is never taken for a URI or for ":memory:".
    std::error_code ignored;
    const int flags =
        access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* connection = nullptr;
    const int status =
        sqlite3_open_v2(std::filesystem::absolute(path, ignored).c_str(), &connection, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. It is taken over before the
    // check so that it gets closed and `require` can read its message.
    m_connection.reset(connection);
    require(status == SQLITE_OK);
    sqlite3_busy_timeout(connection, millisecondsToWaitForOthers);
}

SqliteFile::SqliteFile() : m_path("Datenbank im Speicher"), m_connection(nullptr, sqlite3_close)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open(":memory:", &connection);
    m_connection.reset(connection);
    require(status == SQLITE_OK);
}

SqliteFile SqliteFile::fromImage(std::string_view image)
{
    SqliteFile file;
    // The memory must come from SQLite's allocator, because `SQLITE_DESERIALIZE_FREEONCLOSE` makes
    // the connection release it. An empty image gets no memory and is refused.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    file.require(copy != nullptr);
    std::ranges::copy(image, copy);
    file.require(
        sqlite3_deserialize(file.m_connection.get(), "main", copy, std::ssize(image), std::ssize(image),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK);
    // Deserializing does not examine the content. A sound database answers with the single row
    // "ok", a damaged one with descriptions of its faults.
    if (file.run("PRAGMA quick_check") != std::vector<Row>{{"ok"}})
        throw HostError("Die Datenbank ist beschädigt");
    return file;
}

std::string SqliteFile::image() const
{
    sqlite3_int64 size = 0;
    // The serialized copy belongs to the caller and is released after the string has taken its
    // bytes.
    const std::unique_ptr<void, void (*)(void*)> bytes(
        sqlite3_serialize(m_connection.get(), "main", &size, 0), sqlite3_free);
    require(bytes != nullptr);
    return {static_cast<const char*>(bytes.get()), static_cast<std::size_t>(size)};
}

void SqliteFile::forEachRow(std::string_view sql, const Row& parameters,
                            const std::function<void(sqlite3_stmt*)>& visit) const
{
    sqlite3_stmt* statement = nullptr;
    // Only the first statement in the text is prepared; anything after it is ignored.
    require(sqlite3_prepare_v2(m_connection.get(), sql.data(), static_cast<int>(sql.size()), &statement,
                               nullptr) == SQLITE_OK);
    // Finalizes the statement even when `visit` throws; an open one would keep `sqlite3_close`
    // from closing the connection.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    // SQLite counts parameters from 1. One value too many is an error, while a placeholder without
    // a value stays NULL.
    for (int position = 1; const Variant& value : parameters)
        require(bindParameter(statement, position++, value) == SQLITE_OK);

    int status = SQLITE_OK;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW)
        visit(statement);
    // The loop also ends on errors, such as a lock that outlasts the wait, and these must not pass
    // for a complete result.
    require(status == SQLITE_DONE);
}

std::vector<SqliteFile::Row> SqliteFile::run(std::string_view sql, const Row& parameters)
{
    std::vector<Row> rows;
    forEachRow(sql, parameters, [&](sqlite3_stmt* statement) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.push_back(columnValue(statement, column));
    });
    return rows;
}

Recordset SqliteFile::records(std::string_view sql) const
{
    Recordset rows;
    forEachRow(sql, {}, [&](sqlite3_stmt* statement) { rows.push_back(namedFields(statement)); });
    return rows;
}

void SqliteFile::transaction(const std::function<void()>& work)
{
    // `IMMEDIATE` takes the write lock now, so that waiting for another writer happens before
    // `work` has done anything.
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // A failed `COMMIT` leads here too. The rollback may itself fail, for instance where
        // SQLite has already rolled back, and the first exception is the one to pass on.
        attempt([this] { run("ROLLBACK"); });
        throw;
    }
}

void SqliteFile::require(bool succeeded) const
{
    // The message is that of the connection's latest call, so the check belongs directly after the
    // call it judges.
    if (!succeeded)
        throw HostError(fmt::format("{}: Datenbankfehler ({})", m_path, sqlite3_errmsg(m_connection.get())));
}

} // namespace vexa::workbench
