#pragma once
// The program's own file dialog. The platform's dialogs, and Qt's with its usual icons, read the
// files of a folder to guess their types; an open SQLite book's files must never be opened outside
// SQLite (platform/db/SqliteFiles.h), so this one reads none: its icons and types come from names.
#include <QString>

class QWidget;

namespace ui {

// Asks for the name of a file to write, starting at `suggested`; empty when cancelled. A name of the
// book's own files may come back: the writer refuses it (db::isBookFile).
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                        const QString& filter);

} // namespace ui
