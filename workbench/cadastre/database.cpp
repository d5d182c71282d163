/*
 * Keeps users, statuses and entries in one SQLite file and converts its rows to and from the
 * program's types. logIn() must come first on a new file, because it creates the tables that the
 * other operations query. Entries are identified by kind and name together, and storing one
 * replaces its predecessor. Callers can group several calls with transaction().
 */
#include "workbench/cadastre/database.h"

#include "platform/numbers.h"
#include "workbench/system/secrets.h"

namespace vexa::workbench {
namespace {

// Run in this order, as the last statement fills a table made before it. NOCASE lets users log in
// with any capitalisation of ASCII letters, and UNIQUE (kind, name) is what makes store() replace
// instead of add.
constexpr const char* schema[] = {
    "CREATE TABLE users (name TEXT PRIMARY KEY COLLATE NOCASE, password_hash TEXT NOT NULL)",
    "CREATE TABLE statuses (id INTEGER PRIMARY KEY, short_name TEXT, long_name TEXT, layer TEXT, block TEXT,"
    " editable INTEGER, checked INTEGER)",
    "CREATE TABLE entries (kind INTEGER NOT NULL, name TEXT NOT NULL, status INTEGER NOT NULL,"
    " since TEXT NOT NULL, dxf TEXT NOT NULL, UNIQUE (kind, name))",
    "INSERT INTO statuses VALUES (1, 'Bestand', 'Aufgestellt oder markiert', '*', '*', 1, 1),"
    " (2, 'Planung', 'Geplant, noch nicht ausgeführt', '*Planung*', '*', 1, 1),"
    " (3, 'Abbau', 'Abgebaut oder entfernt', '*Abbau*', '*', 1, 0)",
};

// The column order is relied on twice: statuses() reads by position, and adoptStatuses() binds
// whole rows to the table's seven columns.
constexpr const char* allStatuses =
    "SELECT id, short_name, long_name, layer, block, editable, checked FROM statuses ORDER BY id";
const std::string allEntries = "SELECT kind, name, status, since, dxf FROM entries ";

// NULL and anything that is not an integer count as 0.
int wholeNumber(const Variant& value)
{
    return integerOf(value).value_or(0);
}

CadastreEntry entryIn(const SqliteFile::Row& row)
{
    return {static_cast<CadastreEntry::Kind>(wholeNumber(row[0])), textOf(row[1]), wholeNumber(row[2]),
            textOf(row[3]), textOf(row[4])};
}

} // namespace

CadastreDatabase::CadastreDatabase(const std::string& path) : m_file(path, SqliteFile::Access::Create) {}

bool CadastreDatabase::isNew()
{
    // Any table or index at all makes the file not new, so a foreign database does not get the
    // schema.
    return m_file.run("SELECT name FROM sqlite_schema").empty();
}

CadastreDatabase::Login CadastreDatabase::logIn(const std::string& user, std::string_view password)
{
    if (isNew()) {
        // Tables and first user come together: if one statement fails, the file must stay empty,
        // or the next login would find tables without a user.
        transaction([&] {
            for (const char* statement : schema)
                m_file.run(statement);
            m_file.run("INSERT INTO users VALUES (?, ?)", {user, hashPassword(password)});
        });
        return Login::Created;
    }
    const auto rows = m_file.run("SELECT password_hash FROM users WHERE name = ?", {user});
    return !rows.empty() && matchesHash(password, textOf(rows[0][0])) ? Login::Accepted : Login::Refused;
}

std::vector<TrelSymbStatus> CadastreDatabase::statuses()
{
    std::vector<TrelSymbStatus> found;
    for (const auto& row : m_file.run(allStatuses))
        found.push_back({wholeNumber(row[0]), textOf(row[1]), textOf(row[2]), textOf(row[3]), textOf(row[4]),
                         wholeNumber(row[5]) != 0, wholeNumber(row[6]) != 0});
    return found;
}

void CadastreDatabase::adoptStatuses(const std::string& path)
{
    // The other database is read and closed before the transaction on this one starts.
    const auto rows = SqliteFile(path, SqliteFile::Access::Read).run(allStatuses);
    transaction([&] {
        for (const auto& row : rows)
            m_file.run("INSERT OR REPLACE INTO statuses VALUES (?, ?, ?, ?, ?, ?, ?)", row);
    });
}

std::optional<CadastreEntry> CadastreDatabase::find(CadastreEntry::Kind kind, const std::string& name)
{
    const auto rows = m_file.run(allEntries + "WHERE kind = ? AND name = ?", {static_cast<int>(kind), name});
    return rows.empty() ? std::nullopt : std::optional(entryIn(rows[0]));
}

std::vector<CadastreEntry> CadastreDatabase::query(CadastreEntry::Kind kind, int status,
                                                   const std::string& day)
{
    std::vector<CadastreEntry> found;
    // The day is numbered because it is used twice. Days compare correctly as text, since year,
    // month and day have fixed widths in that order. Replacing a row gives it a new rowid, so an
    // entry stored again moves to the end.
    for (const auto& row : m_file.run(
             allEntries + "WHERE kind = ?1 AND status = ?2 AND (?3 = '' OR since <= ?3) ORDER BY rowid",
             {static_cast<int>(kind), status, day}))
        found.push_back(entryIn(row));
    return found;
}

void CadastreDatabase::store(const CadastreEntry& entry)
{
    m_file.run("INSERT OR REPLACE INTO entries VALUES (?, ?, ?, ?, ?)",
               {static_cast<int>(entry.kind), entry.name, entry.status, entry.since, entry.dxf});
}

void CadastreDatabase::remove(const CadastreEntry& entry)
{
    m_file.run("DELETE FROM entries WHERE kind = ? AND name = ?", {static_cast<int>(entry.kind), entry.name});
}

} // namespace vexa::workbench
