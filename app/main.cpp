/*
 * Starts the program and turns its outcome into the process exit code. The application object is
 * built first, then the subsystems fill one shared form registry, and only then does frame::Main
 * run and decide whether the event loop is entered.
 */
#include "bejak/Bejak.h"
#include "config/Config.h"
#include "frame/Application.h"
#include "frame/StartUp.h"
#include "frame/core/FormRegistry.h"
#include "ledger/Ledger.h"
#include "parties/Parties.h"
#include "products/Products.h"
#include "purchasing/Purchasing.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/trade/TradeReports.h"
#include "sales/Sales.h"
#include "stock/Stock.h"
#include "trading/Trading.h"
#include "vouchers/Vouchers.h"

int main(int argc, char* argv[]) {
    // Every event goes through its guard: no error a window lets escape ends the program.
    frame::Application app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Munaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Accounts"));

    // Every subsystem makes its forms known before the menu is built.
    ledger::registerForms(frame::FormRegistry::instance());
    vouchers::registerForms(frame::FormRegistry::instance());
    reports::accounting::registerForms(frame::FormRegistry::instance());
    reports::trade::registerForms(frame::FormRegistry::instance());
    config::registerForms(frame::FormRegistry::instance());
    parties::registerForms(frame::FormRegistry::instance());
    products::registerForms(frame::FormRegistry::instance());
    purchasing::registerForms(frame::FormRegistry::instance());
    sales::registerForms(frame::FormRegistry::instance());
    stock::registerForms(frame::FormRegistry::instance());
    trading::registerForms(frame::FormRegistry::instance());
    bejak::registerForms(frame::FormRegistry::instance());

    // Stays 1 when frame::Main returns false: the event loop is skipped and the process reports
    // failure. Otherwise the loop's own exit value replaces it.
    int code = 1;
    if (frame::Main())
        code = QApplication::exec();
    // Reached on both paths, and before app is destroyed at return, since Qt widgets must not
    // outlive the application object.
    frame::ReleaseWindows();
    return code;
}
