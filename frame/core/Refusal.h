#pragma once
// How window-free code says no: what to show and where the focus goes. The window shows it; core
// code never opens a box.
#include <QString>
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
};

} // namespace frame
