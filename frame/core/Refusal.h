#pragma once
// How window-free code says no: what to show and where the focus goes. The window shows it; core
// code never opens a box.
#include <QString>

namespace frame {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

struct Refusal {
    QString message;
    QString title; // empty: the program's title
    MessageIcon icon = MessageIcon::Information;
    QString focus; // objectName of the control to take the focus; empty: none
};

} // namespace frame
