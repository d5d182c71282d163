// Moving posts and floor markings between a drawing and a cadastre.
#pragma once

#include "workbench/automation/document.h"
#include "workbench/cadastre/database.h"
#include "workbench/cadastre/signs.h"

#include <set>

namespace vexa::workbench {

struct DrawnEntries {
    int drawn = 0;
    int unreadable = 0;
};

/// Each operation returns how many entries it has dealt with, and throws `HostError`. What it writes into
/// the database is written completely or not at all.
struct CadastreExchange {
    /// Touching any part of an installation or of a marking enters all of it.
    int enter(const std::set<Handle>& selected, const std::string& today);
    /// Draws what the drawing does not have yet. An entry that cannot be read is named and passed over.
    DrawnEntries draw(CadastreEntry::Kind kind, const std::vector<int>& statuses, const std::string& day);
    /// A post goes with all that it carries, and a view with its signs. The drawing stays as it is.
    int removeSigns(const std::set<Handle>& selected);
    int removeMarkings(const std::set<Handle>& selected);

    SharedDrawing open;
    Drawing& drawing = open->drawing();
    CadastreDatabase& database;
    SignLayout layout;
    /// The file, on this machine, that defines a block.
    SymbolFiles blockFile;
    /// Told why something is passed over, and of each entry that is not.
    std::function<void(const std::string&)> warn;
    std::function<void(const std::string&)> note;
    std::function<bool(const std::string&)> confirm;
};

} // namespace vexa::workbench
