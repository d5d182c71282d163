// The database engine, through which the add-in reads Access files. Nothing is ever written.
#pragma once

#include "platform/object.h"
#include "platform/text.h"

#include <map>

namespace vexa {

/// One row of a query's result. Null is the empty value, and a yes is -1.
struct DatabaseRow {
    /// In upper case, as TABLE.COLUMN and, unless several tables have it, as COLUMN.
    std::map<std::string, Variant> fields;

    /// In any letter case; Null where there is no such field.
    Variant operator[](std::string_view name) const
    {
        const auto field = fields.find(toUpper(name));
        return field == fields.end() ? Variant() : field->second;
    }
};

using Recordset = std::vector<DatabaseRow>;

/// It closes when its last reference goes.
class Database : public AutomationObject {
public:
    /// The path under which it was opened.
    virtual std::string Name() const = 0;
    virtual std::vector<std::string> TableDefs() const = 0;
    /// A snapshot of the query's rows; refuses a query that it cannot run.
    virtual Recordset OpenRecordset(std::string_view sql) const = 0;
};

class DBEngine : public AutomationObject {
public:
    static constexpr const char* ProgID = "DAO.DBEngine.36";

    /// Refuses a file that is no database, or a damaged one.
    virtual Ref<Database> OpenDatabase(std::string_view path) = 0;
};

} // namespace vexa
