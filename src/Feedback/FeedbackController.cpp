#include "Feedback/FeedbackController.h"

#include "App/ShellWindow.h"
#include "Feedback/FeedbackFormModel.h"
#include "Platform/ActivationPolicy.h"

FeedbackController::FeedbackController(ActivationPolicy &policy,
                                       std::function<bool()> tourWindowOpen)
    : m_policy(policy), m_tourWindowOpen(std::move(tourWindowOpen))
{
}

FeedbackController::~FeedbackController()
{
    delete m_window;
}

void FeedbackController::show()
{
    if (m_window) {
        m_policy.activate(m_window);
        return;
    }
    m_policy.setPolicy(ActivationPolicy::Policy::regular);
    // A dialog: neither minimisable nor resizable; the title bar carries no text, and dragging
    // the form's background moves the window.
    m_window = new ShellWindow(QString(), QSize(460, 470), ShellWindow::Kind::dialog);
    // A fresh form for every new window; the window owns it.
    auto *form = new FeedbackFormModel(m_service, m_window);
    connect(form, &FeedbackFormModel::closeRequested, this, &FeedbackController::close);
    m_window->setContent(QStringLiteral("FeedbackView"),
                         {{QStringLiteral("model"), QVariant::fromValue<QObject *>(form)}});
    m_policy.activate(m_window);
}

void FeedbackController::close()
{
    if (ShellWindow *w = m_window) {
        m_window = nullptr;
        w->hide();
        w->deleteLater();
    }
    if (!m_tourWindowOpen || !m_tourWindowOpen())
        m_policy.setPolicy(ActivationPolicy::Policy::accessory);
}
