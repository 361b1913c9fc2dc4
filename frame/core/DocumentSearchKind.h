#pragma once
// What the inventory document search window needs to know of one kind of document, handed to it by
// its opener: the frame knows no document kind of its own.
#include <QString>
#include <QVariantList>

namespace frame {

struct DocumentSearchKind {
    QString caption; // the window's caption
    QString prefix;  // shown before the number
    // Conditions on data_SalesInfo (columns written with the table name): fixed text from our code,
    // its values bound.
    QString filter;
    QVariantList values;
};

} // namespace frame
