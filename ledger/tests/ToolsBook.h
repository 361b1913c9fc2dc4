#pragma once
// A small book for the ledger tools' tests: a current session from 1 July 2025 with its working
// date, a few postable accounts, two parties, and the check that the ledger balances; and the
// window under test with the messages it shows.
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QtTest>
#include <memory>
#include <utility>

namespace toolsbook {

inline const QDate kSessionFrom(2025, 7, 1);
inline const QDate kWorking(2025, 7, 10);

// Accounts under the seed's "Cash & Bank" (120000).
inline constexpr int kCash = 120001;
inline constexpr int kBank = 120002;
inline constexpr int kSales = 120003;
inline constexpr int kAkram = 120004; // party "Akram Traders"
inline constexpr int kBilal = 120005; // party "Bilal & Sons"

struct Book {
    int session = 0;
    int akram = 0; // PartyID
    int bilal = 0;
};

// The session, the accounts and parties; the settings loaded.
inline Book makeBook(const QDate& workingDate = kWorking) {
    using namespace testsupport::fixture;
    Book book;
    book.session = addSession(QStringLiteral("Session 2025"), kSessionFrom, QDate(2026, 6, 30), workingDate);
    addAccount(kBank, QStringLiteral("Meezan Bank"), 120000, false, {book.session});
    addAccount(kSales, QStringLiteral("Sales Account"), 120000, false, {book.session});
    book.akram = addParty(1, QStringLiteral("Akram Traders"), kAkram, 120000, book.session);
    book.bilal = addParty(2, QStringLiteral("Bilal & Sons"), kBilal, 120000, book.session);
    frame::LoadApplicationSettings();
    return book;
}

inline db::Currency sideTotal(const char* side) {
    return db::Currency::fromVariant(
        db::scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM VoucherDetails WHERE DrOrCr = ?"),
                   {QString::fromLatin1(side)}));
}

// The sum of debits equals the sum of credits, and there is something to balance.
inline bool ledgerBalanced() {
    return sideTotal("Dr") == sideTotal("Cr") && sideTotal("Dr") > db::Currency();
}

inline db::Currency money(const char* text) {
    return db::Currency::fromString(QString::fromLatin1(text));
}

// A two-line voucher written inside whatever transaction is open (the posting stand-ins run inside
// the closing's): debit one account, credit the other.
inline qint64 postVoucher(int sessionId, const QString& voucherNo, const QDate& date, int debitAccount,
                          int creditAccount, db::Currency amount, bool readOnly = true) {
    const qint64 id = db::insertReturningId(
        QStringLiteral(
            "INSERT INTO Voucher (VoucherNo, VoucherDate, SessionID, ReadOnly) VALUES (?, ?, ?, ?) "
            "RETURNING VoucherID"),
        {voucherNo, date, sessionId, readOnly ? 1 : 0});
    for (const auto& [account, side] : {std::pair{debitAccount, "Dr"}, std::pair{creditAccount, "Cr"}})
        db::exec(QStringLiteral(
                     "INSERT INTO VoucherDetails (VoucherID, AccountNo, Amount, DrOrCr) VALUES (?, ?, ?, ?)"),
                 {id, account, amount.toSql(), QString::fromLatin1(side)});
    return id;
}

// The lines' total of the account, positive = debit.
inline db::Currency accountTotal(int accountNo) {
    return db::Currency::fromVariant(db::scalar(
        QStringLiteral("SELECT COALESCE(SUM(CASE WHEN DrOrCr = 'Dr' THEN Amount ELSE -Amount END), 0) "
                       "FROM VoucherDetails WHERE AccountNo = ?"),
        {accountNo}));
}

// The window a test drives and the messages it shows; the test class takes it in beside QObject.
class WindowTest {
protected:
    // A book with the schema and nothing else, and an empty message record. After
    // ACCOUNTS_REQUIRE_DB().
    void startTest() {
        testsupport::openWithSchema();
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
    }
    void endTest() {
        delete m_form.data();
        m_box.reset();
    }
    // Opened as the menu opens it and shown; the activation then fills the window or closes it.
    void openForm(const QString& name) {
        m_form = frame::FormRegistry::instance().create(name, nullptr);
        QVERIFY(m_form);
        m_form->show();
        QCoreApplication::processEvents();
    }
    template <class Control> Control* child(const char* name) const {
        return m_form->findChild<Control*>(QString::fromLatin1(name));
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* line(const char* name) const { return child<QLineEdit>(name); }
    QDateEdit* dateBox(const char* name) const { return child<QDateEdit>(name); }

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    QPointer<QWidget> m_form;
};

} // namespace toolsbook
