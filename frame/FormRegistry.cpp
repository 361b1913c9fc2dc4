/*
 * Builds forms by name from the factories held in one shared registry, which is created on first
 * use.
 */
#include "frame/FormRegistry.h"

#include <QWidget>

namespace frame {

FormRegistry& FormRegistry::instance() {
    static FormRegistry registry;
    return registry;
}

QWidget* FormRegistry::create(const QString& formName, QWidget* parent) const {
    const auto it = m_factories.constFind(formName);
    if (it == m_factories.constEnd())
        return nullptr;
    QWidget* form = (*it)(parent);
    // A name the factory set itself is kept.
    if (form && form->objectName().isEmpty())
        form->setObjectName(formName);
    return form;
}

} // namespace frame
