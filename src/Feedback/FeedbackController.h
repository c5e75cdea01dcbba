#pragma once

#include "App/ShellWindow.h"
#include "Services/Feedback/FeedbackService.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ActivationPolicy;

// Owns the feedback window. The title bar's close only hides it, so the next show() brings
// the same window back as it was left; close() is the form's own way out.
class FeedbackController : public QObject {
    Q_OBJECT
public:
    FeedbackController(ActivationPolicy &policy, std::function<bool()> tourWindowOpen);
    ~FeedbackController() override;

    // Brings the window (460 x 470) to the front, creating it when there is none.
    void show();
    // Closes and forgets the window; the application returns to an accessory unless the
    // welcome tour is open.
    void close();
    ShellWindow *window() const { return m_window; }
    FeedbackService &service() { return m_service; }

private:
    ActivationPolicy &m_policy;
    std::function<bool()> m_tourWindowOpen;
    QPointer<ShellWindow> m_window;
    // Outlives every form, so a request still under way when its window goes ends cleanly.
    FeedbackService m_service;
};
