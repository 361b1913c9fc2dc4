#pragma once
// The base of every inventory document window: the document form over one row of the kinds table
// and the one store adapter. What a kind's window answers alike lives here: the rows it needs
// before it opens, the store, the lock of a closed day, the delete guard, Go in the chosen session,
// the kind's search window, its browse set, and a first showing with the print options.
#include "documents/KindStore.h"

#include <QHash>

namespace documents {

class KindForm : public frame::DocumentForm {
    Q_OBJECT
protected:
    // `load` reads a document's lines as grid rows.
    KindForm(KindId kind, frame::FormSpec spec, frame::RecordSpec record, frame::DocumentSpec document,
             std::function<QList<QStringList>(qint64 id)> load, QWidget* parent);
    // `loadLines` reads them with their values.
    KindForm(KindId kind, frame::FormSpec spec, frame::RecordSpec record, frame::DocumentSpec document,
             std::function<QList<frame::GridLine>(qint64 id)> loadLines, QWidget* parent);

    const DocumentKind& kindRow() const { return documentKind(m_kind); }
    bool entering() const { return mode() != frame::RecordMode::Browse; }
    // The entry to write (`update`: the columns an update writes), or why it may not be saved.
    virtual std::variant<frame::Refusal, Draft> draft(bool update) const = 0;
    // The kind's write: series, rights key, posting, messages.
    virtual WriteRequest writeRequest() const = 0;
    // The kind's documents with `columns`: of the browse session, or of every session once fixed.
    frame::BrowseQuery kindBrowse(const QStringList& columns) const;
    // The session list only shows the document's session; browse and Go span every session.
    void fixSession();
    // A new entry's number in the kind's series (DocumentForm::newNumber()).
    std::optional<QString> newKindNumber();
    // The print style list offers `styles`, none chosen until the first showing chooses `*preferred`
    // (else the first) and sets Auto Print; without styles the first showing leaves both alone.
    void offerPrintStyles(const QStringList& styles, const QString* preferred);
    // The lists a first showing fills before it browses.
    virtual void fillLists() = 0;

    // Edit shows the document's own number again, whatever was typed over it; New notes the texts
    // its defaults proposed from the number, which follow the number the save draws. A window that
    // overrides it calls this one.
    void entryStarted(frame::RecordMode mode) override;
    // The lists, the session's newest document, the print options, then New takes the focus.
    void firstActivation() override;
    // The rows of documentStartChecks(), a party and a salesman too for a kind that names neither.
    QList<frame::StartCheck> startChecks() const override;
    frame::DocumentStore& store() override { return m_store; }
    // The header is its bindings.
    void clearHeader() override { clearBindings(); }
    void showHeader() override { showBindings(); }
    // A document the closing locked changes only on the working date.
    bool recordEditable() const override;
    // A document other rows refer to stays.
    bool mayDelete(qint64 key) override;
    std::optional<qint64> findByNumber(double number) override;
    frame::SearchWindowBase* openSearchWindow() override;

private:
    QStringList textsFromNumber(const Fields& header) const;

    KindId m_kind;
    KindStore m_store;
    bool m_anySession = false;
    QStringList m_styles;
    const QString* m_preferredStyle = nullptr;
    // The header texts New's defaults proposed from the number, by column.
    QHash<QString, QString> m_proposedTexts;
};

} // namespace documents
