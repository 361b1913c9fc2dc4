#pragma once
// The product filter: a category list that narrows the product list, and the product list with its
// code box in step (Enter routes, and where the window offers it F1 searches by title). The session
// list that sets the dates is the report frame's. The window reads the choices as plain values for
// its conditions and criteria line.
#include "reports/trade/core/ProductFilter.h"

#include <QWidget>

class QGridLayout;
class QLineEdit;

namespace ui {
class DataCombo;
}

namespace frame {
class CodePicker;
}

namespace reports::trade {

// The list's chosen item as a plain value; nothing chosen for a text that names no row.
Choice choiceOf(const ui::DataCombo* list);

struct ProductPanelSpec {
    bool category = true;      // the category list (else every product is offered)
    bool codeBox = true;       // the code box beside the product list
    bool firstProduct = false; // each product refill chooses the first product by title
    bool search = false;       // F1 in the product list, or Enter while it names none, searches by title
    QWidget* show = nullptr;   // where Enter in the code box goes once a product is chosen
};

class ProductPanel : public QWidget {
    Q_OBJECT
public:
    ProductPanel(ProductPanelSpec spec, QWidget* form);

    ui::DataCombo* category() const { return m_category; } // nullptr when absent
    ui::DataCombo* product() const { return m_product; }
    QLineEdit* code() const { return m_code; } // nullptr when absent
    QGridLayout* grid() const { return m_grid; }

    // The lists as the window first shows them. Throws db::DbError.
    void firstLoad();
    ProductChoices choices() const;

    void PopulateCategories();
    void PopulateProducts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void categoryChanged();
    void searchProduct();

    ProductPanelSpec m_spec;
    QGridLayout* m_grid;
    ui::DataCombo* m_category = nullptr;
    ui::DataCombo* m_product;
    QLineEdit* m_code = nullptr;
    frame::CodePicker* m_picker = nullptr;
    bool m_filling = false;
};

} // namespace reports::trade
