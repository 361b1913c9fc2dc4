/*
 * Shows the company profile in a window and lets it be edited and saved. The boxes start locked;
 * the first activation checks the user's right and loads the row, which leaves the window either
 * showing it with Edit on offer or, for an empty table, open for a first entry. Edit unlocks the
 * boxes, and Save checks the texts, writes them with the change count seen at loading and then
 * loads the row afresh. That count and the texts remembered in m_shown tie these steps together,
 * so each load or edit has to renew what it relies on.
 */
#include "config/frmCompanyInfo.h"

#include "config/ConfigRights.h"
#include "config/core/CompanyStore.h"
#include "frame/FormHelpers.h"
#include "frame/UrduKeyboard.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace config {

namespace {

frame::FormSpec companyInfoSpec() {
    frame::FormSpec spec{QStringLiteral("frmCompanyInfo"),
                         QStringLiteral(" Company Profiles / Company Information ")};
    spec.menuKey = QStringLiteral("mnuUtil_Company");
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint;
    spec.backgroundList = QStringLiteral("img_Desktop");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Company Profile could not be Read.");
    return spec;
}

QString plain(const QTextEdit* box) {
    return box->toPlainText();
}

} // namespace

frmCompanyInfo::frmCompanyInfo(QWidget* parent) : EntryForm(companyInfoSpec(), parent) {
    buildControls();
}

QTextEdit* frmCompanyInfo::textBox(const QString& name, int maxLength) {
    auto* box = new QTextEdit(this);
    box->setObjectName(name);
    // Pasted formatting is dropped, as the profile is stored as plain text.
    box->setAcceptRichText(false);
    // Otherwise Tab would be written into the text instead of moving to the next box.
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().height() * 3);
    // A text box of the longest entry: what goes beyond it is cut off as it is typed or pasted.
    connect(box, &QTextEdit::textChanged, this, [box, maxLength] {
        // setPlainText() below raises textChanged again, so this runs a second time. By then the
        // text is at the limit and the early return ends it: 61 characters in the name box become
        // 60, and the second run finds nothing to cut.
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        box->setPlainText(text.left(maxLength));
        // setPlainText() puts the cursor at the start, so without this the typing would go on in
        // front of the text.
        box->moveCursor(QTextCursor::End);
    });
    // Lets eventFilter() see the keys before the box does; the contact's QLineEdit needs no such
    // filter, as it holds one line anyway.
    box->installEventFilter(this);
    return box;
}

void frmCompanyInfo::buildControls() {
    m_name = textBox(QStringLiteral("txt_CompanyName"), kCompanyNameLength);
    m_footer = textBox(QStringLiteral("txt_ReportFooter"), kFooterLength);
    m_contact = new QLineEdit(this);
    m_contact->setObjectName(QStringLiteral("txt_ContactPerson"));
    m_contact->setMaxLength(kContactLength);
    m_nameUrdu = textBox(QStringLiteral("txt_CompanyNameUrdu"), kCompanyNameLength);
    m_footerUrdu = textBox(QStringLiteral("txt_ReportFooterUrdu"), kFooterLength);
    frame::makeUrduBox(m_nameUrdu);
    frame::makeUrduBox(m_footerUrdu);

    m_new = new QPushButton(QStringLiteral("&New"), this);
    m_new->setObjectName(QStringLiteral("cmd_New"));
    m_edit = new QPushButton(QStringLiteral("&Edit"), this);
    m_edit->setObjectName(QStringLiteral("cmd_Edit"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));

    auto* heading = frame::MakeHeading(this, QStringLiteral("COMPANY PROFILES "));
    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"Company Name :", m_name},
                                                     {"Report Footer :", m_footer},
                                                     {"Cont&act Person :", m_contact},
                                                     {"Company Name :", m_nameUrdu},
                                                     {"Report Footer :", m_footerUrdu}};
    // r grows in the second addWidget(), after the label has used it, so that label and box share
    // a row.
    int r = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(box);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r++, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_new, m_edit, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Each call links one pair, so the chain must be kept in this order; a new box has to be
    // linked between its two neighbours.
    setTabOrder(m_name, m_footer);
    setTabOrder(m_footer, m_contact);
    setTabOrder(m_contact, m_nameUrdu);
    setTabOrder(m_nameUrdu, m_footerUrdu);
    setTabOrder(m_footerUrdu, m_new);
    setTabOrder(m_new, m_edit);
    setTabOrder(m_edit, m_close);

    connect(m_edit, &QPushButton::clicked, this, &frmCompanyInfo::edit);
    // This button runs save() under either caption: it is made as New and renamed to Save when the
    // profile is loaded.
    connect(m_new, &QPushButton::clicked, this, &frmCompanyInfo::save);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Nothing can be typed or saved until ShowCompanyInfo() has read the table and knows which
    // state applies. Close stays usable meanwhile.
    setBoxesEnabled(false);
    m_new->setEnabled(false);
    m_edit->setEnabled(false);
}

QWidget* frmCompanyInfo::firstFocus() const {
    return m_name;
}

bool frmCompanyInfo::eventFilter(QObject* watched, QEvent* event) {
    // No line break enters a box: Enter moves on.
    if (event->type() == QEvent::KeyPress && frame::isEnter(static_cast<QKeyEvent*>(event))) {
        for (QTextEdit* box : {m_name, m_footer, m_nameUrdu, m_footerUrdu})
            if (watched == box) {
                // Returning true swallows the key press, so the box never gets the Enter that
                // would break the line.
                frame::MoveFocus(this, box, 0);
                return true;
            }
    }
    return EntryForm::eventFilter(watched, event);
}

void frmCompanyInfo::firstActivation() {
    // Checked before anything is read, so a user without the right sees the window close and no
    // profile in it.
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    ShowCompanyInfo();
}

void frmCompanyInfo::setBoxesEnabled(bool enabled) {
    // The list type is spelled out because the boxes are of two classes, and the compiler could
    // not deduce a common pointer type from them.
    for (QWidget* box :
         std::initializer_list<QWidget*>{m_name, m_footer, m_contact, m_nameUrdu, m_footerUrdu})
        box->setEnabled(enabled);
}

QStringList frmCompanyInfo::boxTexts() const {
    // The order is free, but edit(), the load and unsavedEntry() must all compare texts taken from
    // here.
    return {m_name->toPlainText(), m_footer->toPlainText(), m_contact->text(), m_nameUrdu->toPlainText(),
            m_footerUrdu->toPlainText()};
}

bool frmCompanyInfo::unsavedEntry() const {
    // An enabled name box stands for an entry in progress. While the boxes are locked m_shown may
    // be stale or empty, so it is not consulted then; a text typed and put back again counts as
    // unchanged.
    return m_name->isEnabled() && boxTexts() != m_shown;
}

void frmCompanyInfo::ShowCompanyInfo() {
    const std::optional<CompanyProfile> profile = loadCompanyProfile();
    m_hasRow = profile.has_value();
    // Nothing here tells the save that the table was read empty, which differs from a row with
    // count 0: the first means adding a row, the second rewriting one.
    m_seenChanges = profile ? std::optional<qint64>(profile->changeCount) : std::nullopt;
    m_new->setText(QStringLiteral("&Save"));
    if (!profile) {
        // An empty table waits for the first entry.
        m_new->setEnabled(true);
        setBoxesEnabled(true);
        m_edit->setEnabled(false);
        m_name->setFocus();
        // Taken as the starting point, so that closing the window before anything is typed does
        // not count as an unsaved entry.
        m_shown = boxTexts();
        return;
    }
    // Texts are shown exactly as stored, so a save writes back what was typed, never more.
    m_name->setPlainText(profile->companyName);
    m_footer->setPlainText(profile->letterHeadFooter);
    m_contact->setText(profile->contactName);
    m_nameUrdu->setPlainText(profile->companyNameUrdu);
    m_footerUrdu->setPlainText(profile->letterHeadFooterUrdu);
    m_new->setEnabled(false);
    m_edit->setEnabled(true);
}

void frmCompanyInfo::edit() {
    setBoxesEnabled(true);
    m_new->setText(QStringLiteral("&Save"));
    m_new->setEnabled(true);
    m_edit->setEnabled(false);
    m_name->setFocus();
    // Remembers the texts as they stand before the first change, for unsavedEntry() to compare
    // with.
    m_shown = boxTexts();
}

void frmCompanyInfo::save() {
    // Asked again at each save, apart from the check made when the window opened.
    if (!allowedOrRefused(*this, true))
        return;
    const CompanyProfile profile{plain(m_name), plain(m_footer), m_contact->text(), plain(m_nameUrdu),
                                 plain(m_footerUrdu)};
    if (const std::optional<frame::Refusal> refusal = checkCompanyProfile(profile)) {
        // The boxes stay open with what was typed, so the user can complete the entry and save
        // again.
        showRefusal(*refusal);
        return;
    }
    std::optional<frame::Refusal> lost;
    try {
        lost = saveCompanyProfile(profile, m_seenChanges);
    } catch (const db::DbError& e) {
        // After a failed write the boxes stay unlocked and the typed texts remain, and
        // m_seenChanges still holds the count read before.
        reportDbError(QStringLiteral("The Company Profile could not be Saved."), e);
        return;
    }
    // Changed by another workstation meanwhile: said so, then the profile as it now stands.
    if (lost)
        showRefusal(*lost);
    // Must come before the reload: ShowCompanyInfo() unlocks the boxes itself when the table turns
    // out empty, and locking them afterwards would undo that.
    setBoxesEnabled(false);
    try {
        ShowCompanyInfo();
        // The application's settings are read again after the profile. A failure in either is
        // reported as a read error, because the save itself is already done by now.
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Company Profile could not be Read."), e);
    }
}

} // namespace config
