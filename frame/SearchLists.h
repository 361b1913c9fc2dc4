#pragma once
// The search lists that entry and report forms open with F1: each configures the main window's one
// search-list control for its kind of list and shows it; the caller then reads SelectedValue from
// MainWindowServices::instance()->searchList(). A failing step is passed over silently.
//
// The callers' queries are fixed text of our own; every value in them is a "?" whose value comes in
// params, in the order of the text.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace frame {

// Accounts of a nature (1 group accounts, anything else postable ones) that are not discontinued,
// narrowed to the given account types and parent accounts when these are not empty. Both return
// the account number; only the number list honours readOnlyOnly (accounts that are not read-only).
void SearchAccountNo(int nature, const QStringList& accountTypes, bool readOnlyOnly,
                     const QList<qint64>& parents);
void SearchAccountTitle(int nature, const QStringList& accountTypes, bool ignored,
                        const QList<qint64>& parents);

// Code lists return the code, title lists the record's key.
void SearchPartyCode(const QString& query, const QVariantList& params = {});
void SearchPartyName(const QString& query, const QVariantList& params = {});
void SearchEmployeeCode(const QString& query, const QVariantList& params = {});
void SearchEmployeeName(const QString& query, const QVariantList& params = {});
void SearchProductCode(const QString& query, const QVariantList& params = {});
void SearchProductTitle(const QString& query, const QVariantList& params = {});
void SearchOpeningProductCode(const QString& query, const QVariantList& params = {});
void SearchOpeningProductTitle(const QString& query, const QVariantList& params = {});
void SearchTransporterCode(const QString& query, const QVariantList& params = {});
void SearchTransporterName(const QString& query, const QVariantList& params = {});

// Lots with what remains of them; all lots, or only those with a remaining quantity, narrowed to
// the given products (which applies to the remaining lots only).
// What the last search list shown returned; empty when nothing was chosen or there is no list.
QString SearchChoice();

void SearchLotNo(bool allLots, const QList<qint64>& products);
void SearchVehicleNo(bool allLots);

} // namespace frame
