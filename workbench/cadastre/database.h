// One cadastre: its user, its statuses and its entries, in an SQLite file.
#pragma once

#include "platform/cadastre.h"
#include "workbench/system/sqlite.h"

namespace vexa::workbench {

/// A post with its views and signs, or a floor marking.
struct CadastreEntry {
    enum class Kind { Post, Marking };

    Kind kind = Kind::Post;
    std::string name;
    int status = 0;
    std::string since; ///< the day on which it got that status, as "JJJJ-MM-TT"
    std::string dxf;   ///< its entities, with the definitions that they use
};

/// Its operations throw `HostError`.
class CadastreDatabase {
public:
    enum class Login { Refused, Accepted, Created };

    explicit CadastreDatabase(const std::string& path);

    /// The first login sets the database up for that user.
    Login logIn(const std::string& user, std::string_view password);

    /// By their ids.
    std::vector<TrelSymbStatus> statuses();
    /// Adds or updates the statuses that another database lists.
    void adoptStatuses(const std::string& path);

    std::optional<CadastreEntry> find(CadastreEntry::Kind kind, const std::string& name);
    /// Those that have had that status since that day or longer; an empty day admits all.
    std::vector<CadastreEntry> query(CadastreEntry::Kind kind, int status, const std::string& day);
    /// Replaces the entry of that kind and name.
    void store(const CadastreEntry& entry);
    void remove(const CadastreEntry& entry);
    void transaction(const std::function<void()>& work) { m_file.transaction(work); }

private:
    bool isNew();

    SqliteFile m_file;
};

} // namespace vexa::workbench
