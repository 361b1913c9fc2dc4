#include "frame/FormRegistry.h"
#include "ledger/Ledger.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ledger::registerForms(frame::FormRegistry::instance());
    return 0;
}
