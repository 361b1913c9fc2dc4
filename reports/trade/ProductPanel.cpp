/*
 * Builds the product filter and keeps its category list, product list and optional code box in
 * step. A change in the category text refills the products, and each refill leaves either no
 * product or the first one chosen. With a code box a CodePicker links box and list; without one
 * the panel's own event filter handles search keys and unmatched text in the product list. Report
 * windows call firstLoad once the panel is built and read the result through choices.
 */
#include "reports/trade/ProductPanel.h"

#include "frame/CodePicker.h"
#include "frame/SearchLists.h"
#include "frame/core/Lookups.h"
#include "frame/forms/EntryForm.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/db/Literals.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace reports::trade {

namespace {

using db::str;

// Each list takes two grid columns, label then list: the category uses 0 and 1, the product 2 and
// 3, which leaves column 4 for the code box.
ui::DataCombo* addList(QWidget* panel, QGridLayout* grid, int column, const char* name, const char* label) {
    auto* list = new ui::DataCombo(panel);
    list->setObjectName(str(name));
    list->setMinimumWidth(180);
    auto* caption = new QLabel(str(label), panel);
    // Turns dbc_Product into lbl_Product, so the label's name depends on the list's prefix.
    caption->setObjectName(str(name).replace(str("dbc_"), str("lbl_")));
    caption->setBuddy(list);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(caption, 0, column);
    grid->addWidget(list, 0, column + 1);
    return list;
}

// Signals are blocked because emptying the category list would otherwise emit currentTextChanged
// and refill the products.
void clearList(ui::DataCombo* list) {
    const QSignalBlocker block(list);
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

} // namespace

Choice choiceOf(const ui::DataCombo* list) {
    // choices() passes the category list even when the spec left it out, so a null list counts as
    // nothing chosen.
    if (!list)
        return {};
    const std::optional<qint64> key = frame::keyOfValue(list->boundText());
    // The title is taken only together with a key, so text that matches no row never reaches a
    // report as a title on its own.
    return key ? Choice{key, list->currentText()} : Choice{};
}

ProductPanel::ProductPanel(ProductPanelSpec spec, QWidget* form)
    : QWidget(form), m_spec(spec), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    if (m_spec.category) {
        m_category = addList(this, m_grid, 0, "dbc_Category", "Category :");
        // A category chosen or cleared, by the user or not, offers its own products with none chosen.
        connect(m_category, &QComboBox::currentTextChanged, this, [this] {
            // Setting new rows can change the text as well; the flag keeps such a change from
            // running a product query in the middle of the category refill.
            if (!m_filling)
                categoryChanged();
        });
        m_category->installEventFilter(this);
    }
    // The code box comes before its list, so that it goes first when the window is torn down and
    // its last focus change still finds the list.
    if (m_spec.codeBox)
        m_code = new QLineEdit(this);
    m_product = addList(this, m_grid, 2, "dbc_Product", "Product :");
    if (m_code) {
        m_code->setObjectName(str("txt_PCode"));
        m_code->setAlignment(Qt::AlignCenter);
        m_code->setMaxLength(10);
        m_code->setMaximumWidth(90);
        m_grid->addWidget(m_code, 0, 4);

        frame::CodePicker::Spec picker;
        picker.keyOf = [](const QString& typed) -> std::optional<qint64> {
            const qint64 id = frame::GetProductID(typed.trimmed());
            // An id of 0 from the lookup means that the code names no product, and is passed on as
            // no key.
            return id != 0 ? std::optional<qint64>(id) : std::nullopt;
        };
        picker.codeOf = [](qint64 id) { return frame::GetProductCode(id); };
        if (m_spec.search)
            picker.listSearch = [] {
                const Statement s = productSearchQuery();
                frame::SearchProductTitle(s.text, s.params);
            };
        picker.follow = frame::CodePicker::Follow::ListFocused;
        picker.enter = frame::CodePicker::Enter::Route;
        picker.leave = frame::CodePicker::Leave::Reset;
        picker.next = m_spec.show;
        m_picker = new frame::CodePicker(m_code, m_product, std::move(picker), this);
    } else {
        // The filter goes on the product list only here; with a code box, the search is handed to
        // the picker instead.
        m_product->installEventFilter(this);
    }
}

void ProductPanel::firstLoad() {
    // Categories go first: their refill ends with none chosen, and the product query then reads
    // that state through choices().
    PopulateCategories();
    PopulateProducts();
}

ProductChoices ProductPanel::choices() const {
    return {choiceOf(m_category), choiceOf(m_product)};
}

void ProductPanel::PopulateCategories() {
    if (!m_category)
        return;
    const Statement s = categoriesQuery();
    m_filling = true;
    m_category->setRows(db::Recordset::open(s.text, s.params), str("CategoryTitle"), str("CategoryID"));
    clearList(m_category);
    m_filling = false;
}

void ProductPanel::PopulateProducts() {
    const Statement s = productsQuery(choices(), m_spec.category);
    // The query runs before the list is touched, so if it throws, the old products and the old
    // choice stay in place.
    const db::Recordset rows = db::Recordset::open(s.text, s.params);
    {
        const QSignalBlocker block(m_product);
        m_product->setRows(rows, str("ProductTitle"), str("Productid"));
        clearList(m_product);
    }
    if (m_spec.firstProduct && !rows.isEmpty()) {
        const std::optional<qint64> first = frame::keyOfValue(rows.at(0, str("Productid")));
        if (m_picker) {
            // With a code box the first product is chosen through the picker, which holds both the
            // box and the list, rather than on the list alone.
            m_picker->choose(first);
        } else {
            const QSignalBlocker block(m_product);
            m_product->setBoundText(first ? QVariant(*first) : QVariant());
        }
    } else if (m_code) {
        // Reached when no first product is wanted or the query gave no rows. The list was emptied
        // above, so a code left in the box would belong to no chosen product.
        m_code->clear();
    }
}

void ProductPanel::categoryChanged() {
    // This runs from a signal, and an exception must not pass through Qt's signal delivery, so the
    // error is reported here. firstLoad lets it go to its caller.
    try {
        PopulateProducts();
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QString(), e);
    }
}

void ProductPanel::searchProduct() {
    const Statement s = productSearchQuery();
    frame::SearchProductTitle(s.text, s.params);
    const std::optional<qint64> key = frame::keyOfValue(frame::SearchChoice());
    const QSignalBlocker block(m_product);
    m_product->setBoundText(key ? QVariant(*key) : QVariant());
}

bool ProductPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<ui::DataCombo*>(watched);
    if (!list)
        return QWidget::eventFilter(watched, event);
    // Text that names no row is dropped when the list loses focus, and the event still goes on to
    // the list.
    if (event->type() == QEvent::FocusOut && !list->matchedWithList()) {
        clearList(list);
    } else if (event->type() == QEvent::KeyPress && list == m_product && m_spec.search) {
        // The product list without a code box searches by itself.
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter searches only while the list names no product; with a matched one it passes on as
        // an ordinary key. F1 searches in both cases.
        if (key->key() == Qt::Key_F1 || (frame::isEnter(key) && !m_product->matchedWithList())) {
            searchProduct();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace reports::trade
