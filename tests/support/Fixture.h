#pragma once
// Small books for tests, one call each, on the shared connection of a database built by
// openWithSchema(). The seed chart holds the roots 100000 to 500000, the General accounts 120000
// "Cash & Bank", 130000 "Customers", 140000 "Both", 150000 "Stock" (the stock account setting) and
// 210000 "Suppliers" (each party type's account), and the Detail account 120001 "Cash In Hand".
// Callers that read the settings load them afterwards (frame::LoadApplicationSettings).
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace testsupport::fixture {

// A session running from `from` to `to` with its working date `workingDate`. A current session
// takes over from the one before, with its working date, and every account gets a zero opening
// row in it. Returns the SessionID.
int addSession(const QString& title, const QDate& from, const QDate& to, const QDate& workingDate,
               bool current = true);

// The usual current session: "Session 2025", 1 July 2025 to 30 June 2026, working on 1 July 2025.
int addCurrentSession();

// An account under a parent; its type is the parent's. General accounts sit one level below the
// parent, Detail accounts on level 3. A zero opening row is written for each session given.
void addAccount(int accountNo, const QString& title, int parent, bool general = false,
                const QList<int>& openingSessions = {});

// Sets (or adds) the account's opening of the session: positive = debit.
void setOpening(int sessionId, int accountNo, db::Currency opening);

struct Line {
    int accountNo = 0;
    db::Currency amount; // positive = debit, negative = credit
    QString description;
};

// A voucher with its lines as given; returns the VoucherID.
qint64 addVoucher(int sessionId, const QString& voucherNo, const QDate& date, const QList<Line>& lines,
                  bool readOnly = false);

// A balanced two-line voucher: debit `debitAccount`, credit `creditAccount`.
qint64 addTransfer(int sessionId, const QString& voucherNo, const QDate& date, int debitAccount,
                   int creditAccount, db::Currency amount);

// A party with its own Detail account (under `parentAccount`, numbered as given) and that account's
// zero opening row in the session; returns the PartyID.
int addParty(int code, const QString& title, int accountNo, int parentAccount, int sessionId);

// A bare session row from 1 July 2025 to 30 June 2026, with no working date and no openings, for
// tests of the tables themselves. Returns the SessionID.
int addSessionRow(const QString& title, bool current);

// A product without an account of its own; returns the ProductID.
int addProduct(int code, const QString& title, bool discontinued = false);

// A business unit besides the one a new book comes with ("Main Branch"); returns its key.
int addBusinessUnit(const QString& title, bool discontinued = false);

} // namespace testsupport::fixture
