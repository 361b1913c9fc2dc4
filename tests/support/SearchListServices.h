#pragma once
// A main window reduced to the one search-list control, for tests of forms and lookups that open
// a search list. It stands as the main window's services while it lives.
#include "frame/MainWindowServices.h"
#include "platform/searchlist/Zelto_Search.h"

namespace testsupport {

class SearchListServices : public frame::MainWindowServices {
public:
    SearchListServices();
    ~SearchListServices() override;
    QWidget* mainWindow() override { return nullptr; }
    QMdiArea* mdiArea() const override { return nullptr; }
    void setStatusText(const QString&) override {}
    QPixmap picture(const QString&, const QString&) const override { return {}; }
    QWidget* openForm(const QString&) override { return nullptr; }
    searchlist::Zelto_Search* searchList() override { return &list; }

    searchlist::Zelto_Search list;
};

} // namespace testsupport
