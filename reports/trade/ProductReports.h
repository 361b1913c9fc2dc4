/*
 * Declares four criteria windows built on one pattern: each holds a ProductPanel beside a few
 * widgets of its own and overrides loadLists() and makeReport(), the hooks through which the base
 * form drives it. Three stand directly on frame::CriteriaForm, the last on PartyReportForm.
 */
#pragma once
// The product report windows: purchases and sales, stock of all products, one product's stock
// ledger, and the product-wise trade lines.
#include "frame/forms/CriteriaForm.h"
#include "reports/trade/PartyReportForm.h"
#include "reports/trade/ProductPanel.h"

// Forward declarations are enough while the classes hold these widgets by pointer only; code that
// calls into them needs the Qt headers.
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace reports::trade {

class frm_rpt_ProductSalePurchaseReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_ProductSalePurchaseReport(QWidget* parent = nullptr);
    ProductPanel* panel() const { return m_panel; }

protected:
    void loadLists() override;
    // As in any Qt event filter, returning true keeps the event from the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    void PopulateGroups();

    // These pointers have no initializers, so the constructor must set them before anything reads
    // them.
    ProductPanel* m_panel;
    ui::DataCombo* m_group;
    QCheckBox* m_sales;
};

class frm_rpt_ProductWiseStockReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_ProductWiseStockReport(QWidget* parent = nullptr);
    ProductPanel* panel() const { return m_panel; }

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    ProductPanel* m_panel;
    QComboBox* m_style;
};

class frm_rpt_ProductLedgerReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_ProductLedgerReport(QWidget* parent = nullptr);
    ProductPanel* panel() const { return m_panel; }

protected:
    void loadLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<frame::Refusal> checkShow() const override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    ProductPanel* m_panel;
    QLineEdit* m_vehicle;
    QLineEdit* m_lot;
    QCheckBox* m_quantities;
};

class frm_rpt_PartyWisePurchaseReport : public PartyReportForm {
    Q_OBJECT
public:
    explicit frm_rpt_PartyWisePurchaseReport(QWidget* parent = nullptr);
    ProductPanel* products() const { return m_products; }

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    ProductPanel* m_products;
    QComboBox* m_style;
    QCheckBox* m_freight;
};

} // namespace reports::trade
