#include "platform/appsystem/RightsGrid.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace appsystem {

RightsGrid::RightsGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("Grid"));
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("Object"), QStringLiteral("Key"), QStringLiteral("Rights")});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    setColumnWidth(static_cast<int>(Column::Caption), ui::twipsToPixels(3300));
    setColumnWidth(static_cast<int>(Column::Key), ui::twipsToPixels(2700));
    horizontalHeader()->setStretchLastSection(true);
}

void RightsGrid::setObjects(const QList<RightsObject>& objects) {
    m_objects = objects;
    setRowCount(0);
    setRowCount(static_cast<int>(objects.size()));
    const QString letters = rightsLetters();
    for (int row = 0; row < objects.size(); ++row) {
        setItem(row, static_cast<int>(Column::Caption), new QTableWidgetItem(objects[row].caption));
        setItem(row, static_cast<int>(Column::Key), new QTableWidgetItem(objects[row].key));
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("cbo_Rights"));
        for (QChar letter : letters)
            box->addItem(QStringLiteral("%1   %2").arg(QString(letter), rightsLetterText(letter)),
                         QVariant(QString(letter)));
        setCellWidget(row, static_cast<int>(Column::Letter), box);
    }
}

void RightsGrid::setLetters(const QString& letters, QChar fill) {
    const QString valid = rightsLetters();
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects[row].objectId - 1;
        QChar letter = position >= 0 && position < letters.size() ? letters.at(position).toUpper() : fill;
        if (!valid.contains(letter))
            letter = fill;
        letterBox(row)->setCurrentIndex(static_cast<int>(valid.indexOf(letter)));
    }
}

int RightsGrid::span() const {
    int span = 0;
    for (const RightsObject& o : m_objects)
        span = std::max(span, o.objectId);
    return span;
}

QString RightsGrid::letters(QChar fill) const {
    QString out(span(), fill);
    for (int row = 0; row < m_objects.size(); ++row) {
        const int position = m_objects[row].objectId - 1;
        const QString letter = letterBox(row)->currentData().toString();
        if (position >= 0 && !letter.isEmpty())
            out[position] = letter.at(0);
    }
    return out;
}

QComboBox* RightsGrid::letterBox(int row) const {
    return qobject_cast<QComboBox*>(cellWidget(row, static_cast<int>(Column::Letter)));
}

bool admitAdministratorOnly(QDialog* window) {
    bool admitted = false;
    bool failed = false;
    try {
        admitted = isAdministrator(AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        showDbError(e);
        failed = true;
    }
    if (!admitted) {
        if (!failed)
            ui::MsgBox(QStringLiteral("Only an administrator can manage users and groups."),
                       ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        QMetaObject::invokeMethod(window, &QDialog::reject, Qt::QueuedConnection);
    }
    return admitted;
}

void showDbError(const db::DbError& e) {
    ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
}

} // namespace appsystem
