#pragma once

namespace db {

// Makes SQLite's default file layer one that hands every write down in pieces the platform's layer
// writes whole. Call before the first SQLite connection opens; once is enough.
void installSqliteWriteSplitting();

} // namespace db
