#include "workbench/themes/access_file.h"

#include "platform/numbers.h"
#include "workbench/system/sqlite.h"

#include <glib.h>

#include <mdbtools.h>

#include <array>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace vexa::workbench {
namespace {

constexpr unsigned secondsToRead = 60;
constexpr int rowOffsetMask = 0x1fff;

void requireSound(bool sound)
{
    if (!sound)
        throw HostError("Die Access-Datenbank ist beschädigt");
}

std::string quoted(std::string_view name)
{
    return '"' + replaceAll(name, "\"", "\"\"") + '"';
}

std::string taken(char* text)
{
    const std::unique_ptr<char, void (*)(void*)> owned(text, g_free);
    return text ? text : "";
}

const MdbColumn& columnOf(const MdbTableDef& table, unsigned index)
{
    return *static_cast<const MdbColumn*>(g_ptr_array_index(table.columns, index));
}

Variant valueOf(MdbHandle* file, const MdbColumn& column, const MdbField& field)
{
    // A yes or no takes no room in the row; it is kept in the bit that marks other fields as Null.
    if (column.col_type == MDB_BOOL)
        return field.is_null ? 0 : -1;
    if (field.is_null)
        return {};
    switch (column.col_type) {
    case MDB_BYTE:
        return mdb_get_byte(file->pg_buf, field.start);
    case MDB_INT:
        return static_cast<std::int16_t>(mdb_get_int16(file->pg_buf, field.start));
    case MDB_LONGINT:
        return static_cast<std::int32_t>(mdb_get_int32(file->pg_buf, field.start));
    case MDB_FLOAT:
        return mdb_get_single(file->pg_buf, field.start);
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return mdb_get_double(file->pg_buf, field.start);
    case MDB_MONEY:
        return leadingNumber(taken(mdb_money_to_string(file, field.start)));
    case MDB_NUMERIC:
        return leadingNumber(
            taken(mdb_numeric_to_string(file, field.start, column.col_scale, column.col_prec)));
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return taken(mdb_col_to_string(file, file->pg_buf, field.start, column.col_type, field.siz));
    default:
        return {};
    }
}

/// The row is taken apart here, since a bound column does not tell an empty text from Null.
std::vector<Variant> fetchedRow(MdbHandle* file, MdbTableDef& table)
{
    int start = 0;
    std::size_t size = 0;
    std::vector<MdbField> fields(table.num_cols);
    requireSound(mdb_find_row(file, static_cast<int>(table.cur_row) - 1, &start, &size) == 0 &&
                 mdb_crack_row(&table, start & rowOffsetMask, size, fields.data()) >= 0);
    std::vector<Variant> values;
    for (unsigned i = 0; i < table.num_cols; ++i)
        values.push_back(valueOf(file, columnOf(table, i), fields[i]));
    return values;
}

/// The library would pass off a table whose last pages are missing as a shorter one.
void requireAllPages(MdbHandle* file, const MdbTableDef& table, std::size_t pageCount)
{
    for (int page = 0; (page = mdb_map_find_next(file, table.usage_map, table.map_sz, page)) > 0;)
        requireSound(static_cast<std::size_t>(page) < pageCount);
}

void copyTable(MdbHandle* file, MdbCatalogEntry* entry, std::size_t pageCount, SqliteFile& target)
{
    MdbTableDef* table = mdb_read_table(entry);
    requireSound(table && mdb_read_columns(table));
    requireAllPages(file, *table, pageCount);

    std::vector<std::string> columns;
    for (unsigned i = 0; i < table->num_cols; ++i)
        columns.push_back(quoted(columnOf(*table, i).name));
    target.run("CREATE TABLE " + quoted(table->name) + " (" + join(columns, ",") + ')');

    const std::string insert = "INSERT INTO " + quoted(table->name) + " VALUES (" +
                               join(std::vector<std::string>(columns.size(), "?"), ",") + ')';
    for (mdb_rewind_table(table); mdb_fetch_row(table);)
        target.run(insert, fetchedRow(file, *table));
}

/// For a process that ends with it, and so frees nothing.
std::string convert(std::string& content)
{
    MdbHandle* file = mdb_open_buffer(content.data(), content.size(), MDB_NOFLAGS);
    requireSound(file && content.size() % file->fmt->pg_size == 0 && mdb_read_catalog(file, MDB_TABLE));

    SqliteFile target;
    for (unsigned i = 0; i < file->num_catalog; ++i)
        if (auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(file->catalog, i));
            mdb_is_user_table(entry))
            copyTable(file, entry, content.size() / file->fmt->pg_size, target);
    return target.image();
}

[[noreturn]] void convertInto(int descriptor, std::string& content)
{
    alarm(secondsToRead);
    close(STDOUT_FILENO);
    close(STDERR_FILENO);
    try {
        const std::string image = convert(content);
        FILE* out = fdopen(descriptor, "w");
        _exit(out && fwrite(image.data(), image.size(), 1, out) == 1 && fclose(out) == 0 ? 0 : 1);
    } catch (...) {
        _exit(1);
    }
}

std::string readToEnd(int descriptor)
{
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (ssize_t count = 0; (count = read(descriptor, buffer.data(), buffer.size())) != 0;) {
        if (count > 0)
            bytes.append(buffer.data(), count);
        else if (errno != EINTR)
            break;
    }
    return bytes;
}

} // namespace

/// The library trusts the offsets in a file: a damaged one can crash it or send it round in circles. So it
/// runs in a process of its own, where that costs the user nothing.
std::string accessToSqlite(std::string content)
{
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0)
        throw HostError("Die Access-Datenbank kann nicht gelesen werden");
    const pid_t reader = fork();
    if (reader == 0)
        convertInto(ends[1], content);

    close(ends[1]);
    std::string image = readToEnd(ends[0]);
    close(ends[0]);
    int status = -1;
    while (reader > 0 && waitpid(reader, &status, 0) < 0 && errno == EINTR) {
    }
    requireSound(status == 0);
    return image;
}

} // namespace vexa::workbench
