#pragma once
// Stand-in forms for the frame's tests: registered by name, counting how often each is made and
// how often its close step runs, and refusing to close on request.
#include "frame/core/FormRegistry.h"

#include <QCloseEvent>
#include <QHash>
#include <QWidget>
#include <memory>

namespace frametest {

struct DummyState {
    int created = 0;
    int closeSteps = 0;
    bool refuseClose = false;
};

class DummyForm : public QWidget {
public:
    explicit DummyForm(std::shared_ptr<DummyState> state) : m_state(std::move(state)) {
        ++m_state->created;
        resize(200, 120);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        ++m_state->closeSteps;
        if (m_state->refuseClose)
            event->ignore();
        else
            event->accept();
    }

private:
    std::shared_ptr<DummyState> m_state;
};

class DummyForms {
public:
    // Registers the name with a fresh counter; hook runs on every creation.
    DummyState& add(const QString& name, std::function<void()> hook = {}) {
        auto state = std::make_shared<DummyState>();
        m_states.insert(name, state);
        frame::FormRegistry::instance().add(name, [state, hook](QWidget* parent) -> QWidget* {
            if (hook)
                hook();
            auto* form = new DummyForm(state);
            if (parent)
                form->setParent(parent);
            return form;
        });
        return *state;
    }
    DummyState& operator[](const QString& name) { return *m_states[name]; }

private:
    QHash<QString, std::shared_ptr<DummyState>> m_states;
};

} // namespace frametest
