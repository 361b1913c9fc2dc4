#pragma once

class QString;

namespace db {

// Makes SQLite's default file layer one that hands every write down in pieces the platform's layer
// writes whole. Call before the first SQLite connection opens; once is enough.
void installSqliteWriteSplitting();

// Whether the path names the shared connection's SQLite book or one of the files SQLite keeps beside
// it (-wal, -shm, -journal). Nothing but SQLite may open those in the program: a close of any handle
// on one of them drops every lock the process holds on it, and another copy of the program then
// deletes the log this one still writes into. Looks at names only; opens nothing.
bool isBookFile(const QString& path);

} // namespace db
