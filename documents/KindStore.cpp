#include "documents/KindStore.h"

namespace documents {

QList<frame::StartCheck> documentStartChecks() {
    const auto str = [](const char* text) { return QString::fromUtf8(text); };
    return {frame::EntryForm::sessionStarted(),
            frame::EntryForm::workingDateStarted(),
            {str("gen_BusinessUnitsInfo"),
             str("No Business Unit is Defined. Please First Make At least one Business Unit.")},
            {str("gen_PartiesInfo"), str("No Party is Defined. Please First Make At least One Party.")},
            {str("Employees"), str("No Salesman is Defined. Please First Make At least One Salesman.")},
            {str("gen_ProductsInfo"), str("No Product is Defined. Please First Make At least One Product.")}};
}

QList<QStringList> KindStore::load(qint64 id) {
    return m_hooks.load(id);
}

frame::WriteAnswer KindStore::insert() {
    const auto draft = m_hooks.draft(false);
    if (const auto* refused = std::get_if<frame::Refusal>(&draft))
        return {*refused, std::nullopt, 0};
    const Draft& d = std::get<Draft>(draft);
    const frame::BusyScope busy(m_form);
    const WriteOutcome out = insertDocument(m_hooks.request(), d.header, d.lines);
    if (out.refusal)
        return {out.refusal, std::nullopt, 0};
    return {std::nullopt, std::nullopt, frame::kNavNewest};
}

frame::WriteAnswer KindStore::update(qint64 id) {
    const auto draft = m_hooks.draft(true);
    if (const auto* refused = std::get_if<frame::Refusal>(&draft))
        return {*refused, std::nullopt, 0};
    const Draft& d = std::get<Draft>(draft);
    const frame::BusyScope busy(m_form);
    const WriteOutcome out = updateDocument(m_hooks.request(), id, d.header, d.lines);
    if (out.refusal)
        return {out.refusal, std::nullopt, 0};
    return {std::nullopt, std::nullopt, id};
}

std::optional<frame::Refusal> KindStore::remove(qint64 id) {
    return deleteDocument(m_hooks.request(), id).refusal;
}

} // namespace documents
