#pragma once
// How window-free code says no: what to show and where the focus goes. The window shows it; core
// code never opens a box.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace frame {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

struct Refusal {
    QString message;
    QString title; // empty: the program's title
    MessageIcon icon = MessageIcon::Information;
    QString focus; // objectName of the control to take the focus; empty: none
};

// What a store answers to a write.
struct WriteAnswer {
    std::optional<Refusal> refused{}; // a check said no: shown, the entry stays open
    std::optional<Refusal> lost{};    // refused inside the transaction: shown, back to browsing
    qint64 id = 0;                    // the document written
    std::optional<Refusal> notice{};  // the write succeeded; shown before the record (a new number)
};

// A record is written only as the window read it: an update or delete of one that another
// workstation changed since is refused with this (`what`: "document", "voucher"; `deleting`: a
// delete), nothing written, and the window shows the record again as it now stands.
Refusal changedMeanwhile(const QString& what, bool deleting);
// A new record saved under another number than the one shown, the shown one having been saved by
// another workstation meanwhile (`what` as above); nothing when the numbers are the same or unknown.
std::optional<Refusal> savedUnderAnotherNumber(qint64 shown, qint64 saved, const QString& what);

} // namespace frame
