#pragma once
// Every message box of the program goes through MsgBox, so tests can answer them.
#include <QString>
#include <functional>

class QWidget;

namespace ui {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry };
enum class MsgDefault { First, Second, Third };

struct Message {
    QString text;
    QString title; // the program's title when the caller gives none
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    MsgDefault defaultButton = MsgDefault::First;
    QString details; // shown only when the user asks for them (a library's own words)
};

MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString& title = {}, MsgDefault defaultButton = MsgDefault::First,
                 const QString& details = {});

// The title of messages shown without one of their own.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Replaces the modal box: the responder sees each message and answers it. An empty function
// restores the real box.
using MsgBoxResponder = std::function<MsgResult(const Message&)>;
void setMsgBoxResponder(MsgBoxResponder responder);

} // namespace ui
