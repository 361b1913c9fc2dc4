#pragma once
// The document windows' entries typed as a person types them, and the book they need: the
// configuration's layouts and charges, the posting setting, and lots bought and sold.
#include "app/tests/AllForms.h"
#include "app/tests/FreshBook.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace apptest {

// A button a person can reach: shown and enabled, then clicked.
inline void press(QWidget* form, const char* name) {
    auto* button = control<QPushButton>(form, name);
    QVERIFY2(button->isVisible() && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Typed into a box a person can reach.
inline void typeInto(QWidget* form, const char* name, const QString& text) {
    auto* edit = control<QLineEdit>(form, name);
    QVERIFY2(edit->isVisible() && edit->isEnabled() && !edit->isReadOnly(), name);
    apptest::type(form, name, text);
}

// A page of a tab box, clicked on its tab.
inline void showPage(QWidget* form, const char* name, int page) {
    QTabBar* bar = control<QTabWidget>(form, name)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QCOMPARE(control<QTabWidget>(form, name)->currentIndex(), page);
}

inline void typeAll(QWidget* form, const QList<std::pair<const char*, const char*>>& boxes) {
    for (const auto& [name, text] : boxes)
        typeInto(form, name, str(text));
}

// What a window's document needs before Save, typed into the window.
using EntryFill = std::function<void(QWidget* form)>;

inline EntryFill invoice(const char* partyCode) {
    return [partyCode](QWidget* form) {
        typeAll(form, {{"txt_PartyCode", partyCode},
                       {"txt_ProductCode", "1"},
                       {"txt_Quantity", "10"},
                       {"txt_rate", "2500"}});
        press(form, "cmd_AddEntry");
    };
}

inline EntryFill secondLayoutInvoice(const char* partyCode) {
    return [partyCode](QWidget* form) {
        typeAll(form, {{"txt_PartyCode", partyCode},
                       {"txt_ProductCode", "1"},
                       {"txt_Quantity", "10"},
                       {"txt_Weight", "400"},
                       {"txt_rate", "2500"}});
        press(form, "cmd_AddEntry");
    };
}

// The entries of the other document windows.
inline EntryFill tradingEntry() {
    return [](QWidget* form) {
        typeAll(form, {{"txt_ProductCode", "1"},
                       {"txt_Quantity", "10"},
                       {"txt_Weight", "400"},
                       {"txt_PartyCodePurchase", "1"},
                       {"txt_PurchaseRate", "80"},
                       {"txt_PartyCodeSales", "2"},
                       {"txt_SalesRate", "90"}});
    };
}

inline EntryFill stockEntry(const char* kind) {
    return [kind](QWidget* form) {
        auto* style = control<QComboBox>(form, "cbo_PrintStyle");
        QVERIFY(style->isVisible() && style->isEnabled());
        style->setCurrentText(str(kind));
        typeAll(form, {{"txt_ProductCode", "1"}, {"txt_Quantity", "20"}});
        press(form, "cmd_AddEntry");
    };
}

inline EntryFill summaryEntry() {
    return [](QWidget* form) {
        typeAll(form, {{"txt_ProductCode", "1"}, {"txt_Quantity", "2"}, {"txt_Amount", "3000"}});
        press(form, "cmd_AddEntry");
        showPage(form, "SSTab1", 1);
        typeAll(form, {{"txt_PartyCode", "2"}, {"txt_CSAmount", "1000"}});
        press(form, "cmd_AddCS");
        typeInto(form, "txt_CashRecieved", str("2000"));
    };
}

// Each bill made from the next purchase's lot.
inline EntryFill billEntry() {
    return [next = std::make_shared<int>(0)](QWidget* form) {
        typeInto(form, "txt_PVNo", QString::number(++*next));
        press(form, "cmd_GOPV");
    };
}

class DocumentBook : public FreshBook {
protected:
    // Lots bought on the second purchase layout and sold from on the second sales layout, one
    // purchase and sale each, for the suppliers' bills to be made from.
    void buyAndSellLots(int lots, testsupport::MsgBoxRecorder& box) {
        for (int lot = 1; lot <= lots; ++lot) {
            const QString lotNo = str("L-%1").arg(lot);
            QWidget* purchase = menu("mnuInvPurchase", "frm_PurchaseStyle2");
            QVERIFY(purchase);
            press(purchase, "cmd_New");
            typeAll(purchase, {{"txt_PartyCode", "1"}, {"txt_VehicleNo", "LHR-9"}, {"txt_ProductCode", "1"}});
            typeInto(purchase, "txt_LotNo", lotNo);
            typeAll(purchase, {{"txt_Quantity", "10"}, {"txt_Weight", "400"}, {"txt_rate", "2500"}});
            press(purchase, "cmd_AddEntry");
            press(purchase, "cmd_New"); // Save
            closeForm(purchase);
            QWidget* sale = menu("mnuInvSales", "frm_SalesStyle2");
            QVERIFY(sale);
            press(sale, "cmd_New");
            typeAll(sale, {{"txt_PartyCode", "2"}, {"txt_ProductCode", "1"}});
            typeInto(sale, "txt_LotNo", lotNo);
            QTest::keyClick(control<QLineEdit>(sale, "txt_LotNo"), Qt::Key_Return);
            typeAll(sale, {{"txt_Quantity", "4"}, {"txt_Weight", "160"}, {"txt_rate", "2700"}});
            press(sale, "cmd_AddEntry");
            press(sale, "cmd_New"); // Save
            closeForm(sale);
            QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        }
    }

    // The posting setting switched as a person switches it: the configuration's box, then OK.
    void switchPosting() {
        QWidget* configuration = menu("mnuUtilApplications", "frm_ApplicationConfiguration");
        QVERIFY(configuration);
        auto* daily = control<QCheckBox>(configuration, "Chk_UseDailyClosingMethod4InvVouchers");
        QVERIFY(daily->isVisible() && daily->isEnabled());
        QTest::mouseClick(daily, Qt::LeftButton, {}, QPoint(6, daily->height() / 2));
        press(configuration, "cmd_Ok");
        closeForm(configuration);
    }

    // The configuration a user sets first: the party of counter sales, and the layouts.
    void configure(bool secondLayouts) {
        QWidget* configuration = menu("mnuUtilApplications", "frm_ApplicationConfiguration");
        QVERIFY(configuration);
        choose(configuration, "dbc_NetCashParty", str("Counter Sales"));
        if (secondLayouts) {
            choose(configuration, "Cbo_DefaultPurchaseVoucher", str("Style-2"));
            choose(configuration, "Cbo_DefaultSalesVoucher", str("Style-2"));
            // The market charges, on the accounts' page.
            showPage(configuration, "SSTab1", 1);
            for (const char* charge : {"txt_ComissionAccount", "txt_DlaliAccount", "txt_MunshianaAccount",
                                       "txt_MasjidFundAccount", "txt_KrayaAccount", "txt_UtraiAccount"})
                typeInto(configuration, charge, str("410001"));
        }
        press(configuration, "cmd_Ok");
        closeForm(configuration);
    }
};

} // namespace apptest

Q_DECLARE_METATYPE(apptest::EntryFill)
