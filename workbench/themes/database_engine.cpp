/*
 * Opens a database file by turning it into an SQLite image in memory, on which the queries then
 * run. The first bytes of the file decide whether its content is used as it is, converted from
 * Access, or refused.
 */
#include "workbench/themes/database_engine.h"

#include "platform/numbers.h"
#include "workbench/system/atomic_file.h"
#include "workbench/system/paths.h"
#include "workbench/system/sqlite.h"
#include "workbench/themes/access_file.h"

namespace vexa::workbench {
namespace {

std::string sqliteImageOf(std::string_view path)
{
    using namespace std::string_view_literals;
    std::string content = readFile(nativePath(path));
    // The literals need their sv suffix: as plain C strings they would end at the first zero byte,
    // and the Access one would be empty and match any file.
    if (content.starts_with("SQLite format 3\0"sv))
        return content;
    if (content.starts_with("\0\1\0\0Standard "sv))
        return accessToSqlite(std::move(content));
    throw HostError("Die Datei ist keine Datenbank");
}

// Holds the content as it was on opening; later changes to the file do not show.
class OpenDatabaseFile : public Database {
public:
    explicit OpenDatabaseFile(std::string_view path)
        : m_path(path), m_content(SqliteFile::fromImage(sqliteImageOf(path)))
    {
    }

    std::string Name() const override { return m_path; }
    std::vector<std::string> TableDefs() const override
    {
        std::vector<std::string> names;
        for (const DatabaseRow& row :
             m_content.records("SELECT name FROM sqlite_schema WHERE type = 'table'"))
            names.push_back(textOf(row["name"]));
        return names;
    }
    Recordset OpenRecordset(std::string_view sql) const override { return m_content.records(sql); }

private:
    std::string m_path;
    SqliteFile m_content;
};

struct Engine : DBEngine {
    // Each call reads the file anew, and converts it again if it is an Access file.
    Ref<Database> OpenDatabase(std::string_view path) override
    {
        return std::make_shared<OpenDatabaseFile>(path);
    }
};

} // namespace

Ref<DBEngine> makeDatabaseEngine()
{
    return std::make_shared<Engine>();
}

} // namespace vexa::workbench
