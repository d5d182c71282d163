// The database engine. It reads a whole file into memory, where SQLite runs the queries.
#pragma once

#include "platform/database.h"

namespace vexa::workbench {

/// It knows Access files by their content. As nothing here can write one, it takes SQLite files too.
Ref<DBEngine> makeDatabaseEngine();

} // namespace vexa::workbench
