#pragma once
// The program's application object. Every event of every window reaches its handler through
// notify(), so an error that escapes a handler stops there: it is shown as the program's message
// and the program goes on with the next event, the window as the handler left it (a transaction
// the handler had open was rolled back on the way out). Nothing else is done with the error.
#include <QApplication>

namespace frame {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Called inside a catch block: shows the error being handled, the database's words for a database
// failure, else what the error says. A further error while the message is open is
// written to the log only, so an error that recurs on every repaint cannot stack boxes.
void reportEscapedError();

} // namespace frame
