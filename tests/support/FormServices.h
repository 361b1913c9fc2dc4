#pragma once
// A main window reduced to its child-window area and the search-list control, for tests of forms.
#include "frame/MainWindowServices.h"
#include "platform/searchlist/Zelto_Search.h"

#include <QMdiArea>
#include <QPixmap>

namespace testsupport {

class FormServices : public frame::MainWindowServices {
public:
    FormServices() { setInstance(this); }
    ~FormServices() override { setInstance(nullptr); }
    QWidget* mainWindow() override { return nullptr; }
    QMdiArea* mdiArea() const override { return const_cast<QMdiArea*>(&area); }
    void setStatusText(const QString& text) override { status = text; }
    QPixmap picture(const QString&, const QString&) const override { return {}; }
    QWidget* openForm(const QString&) override { return nullptr; }
    searchlist::Zelto_Search* searchList() override { return &list; }

    QMdiArea area;
    searchlist::Zelto_Search list;
    QString status;
};

} // namespace testsupport
