#pragma once
// The progress window of re-posting one day's inventory vouchers. A document form that changes or
// deletes a document of an earlier date runs it inside its own save transaction: the window shows
// the steps while the day's postings are removed and made again, then closes itself. It writes no
// message and opens no transaction; the caller rolls back on a failure and says why.
#include "documents/core/Reposting.h"
#include "frame/forms/EntryForm.h"

#include <QDate>
#include <optional>

class QLabel;
class QProgressBar;

namespace documents {

class frm_AccountsPostingInventroyVouchers : public frame::EntryForm {
    Q_OBJECT
public:
    explicit frm_AccountsPostingInventroyVouchers(QWidget* parent = nullptr);

    QDate vDate;
    int vSessionID = 0;
    // Set when the window has run: true when the re-posting failed.
    std::optional<bool> PostingInvVoucher;

    // Shows the window, re-posts vDate of vSessionID with the main window disabled, and closes.
    documents::RepostResult PostAndClose();

    // A new window over the main window's child area for one date; the re-posting's result.
    static documents::RepostResult run(const QDate& day, int sessionId);

protected:
    // The user neither closes it nor presses anything in it: it closes itself when done.
    void escapePressed() override {}

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};

} // namespace documents
