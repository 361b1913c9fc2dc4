/*
 * Shows the licensee, the letterhead footer and the version in a frameless window with a single OK
 * button. The texts are read once, at construction, so an open window keeps the old ones when the
 * settings change. A click on OK and the Enter key both end in close().
 */
#include "frame/frm_About.h"

#include "frame/core/AppSettings.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Design.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace frame {

namespace {

// frm_Main::openChild() drops the window type bits and hands the remaining hints to the child
// window, so the frameless hint is what removes the frame there.
FormSpec aboutSpec() {
    FormSpec spec;
    spec.name = QStringLiteral("frm_About");
    spec.caption = QStringLiteral("About ") + ui::applicationTitle();
    spec.widthTwips = 8235;
    spec.heightTwips = 5715;
    spec.flags = Qt::FramelessWindowHint;
    return spec;
}

} // namespace

frm_About::frm_About() : EntryForm(aboutSpec(), nullptr) {
    ui::placeLabel(this, QStringLiteral("lbl_LicensedTo"), QStringLiteral("Licensed To."), ui::designFont(QStringLiteral("Arial"), 9.75, true),
          QRect(480, 1320, 7275, 300));
    ui::placeLabel(this, QStringLiteral("lbl_COMPANY"), AppSettings.CompanyName, ui::designFont(QStringLiteral("Arial"), 15.75),
          QRect(480, 1680, 7275, 900));
    ui::placeLabel(this, QStringLiteral("lbl_COMPANYFooter"), AppSettings.LetterHeadFooter, ui::designFont(QStringLiteral("Arial"), 9),
          QRect(480, 2640, 7275, 720));
    ui::placeLabel(this, QStringLiteral("lblVersion"), QStringLiteral("Version ") + QStringLiteral(ACCOUNTS_VERSION),
          ui::designFont(QStringLiteral("Arial"), 15.75, true), QRect(480, 3600, 7275, 480));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    // Centred: 3435 + 1365 + 3435 = 8235, the form's width in twips.
    m_ok->setGeometry(ui::twipsToPixels(3435), ui::twipsToPixels(4800), ui::twipsToPixels(1365),
                      ui::twipsToPixels(435));
    // The close event matters: the child window around this form watches for it and then closes
    // itself as well.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* frm_About::firstFocus() const {
    return m_ok;
}

void frm_About::keyPressEvent(QKeyEvent* event) {
    // cmdOK is the default button as well as the cancel button (Escape, from the base).
    if (isEnter(event)) {
        // Going through the button keeps Enter on the same path as a mouse click. The return stops
        // the base from handling the same key again after the window has closed.
        m_ok->click();
        return;
    }
    EntryForm::keyPressEvent(event);
}

void frm_About::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(250, 250, 245));
    gradient.setColorAt(1, QColor(190, 205, 225));
    painter.fillRect(rect(), gradient);
    painter.setPen(QColor(60, 80, 110));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace frame
