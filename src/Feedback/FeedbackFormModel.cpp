/*
 * Holds the feedback form's state and derives every value the view reads from it. Each setter
 * ignores out-of-range or unchanged input, so changed fires only on a real change. Sending goes
 * through a Sender callback: submit moves the phase to sending, and the callback's completion
 * moves it to sent or failed. The service-based constructor captures the service as a guarded
 * pointer, so the service is only called while it still exists.
 */
#include "Feedback/FeedbackFormModel.h"

#include "Services/Feedback/FeedbackService.h"

#include <QPointer>

FeedbackFormModel::FeedbackFormModel(Sender sender, bool sendingAvailable, QObject *parent)
    : QObject(parent), m_sender(std::move(sender)), m_sendingAvailable(sendingAvailable)
{
}

// isConfigured is read once here, so sendingAvailable stays fixed for the model's whole life,
// matching its CONSTANT property.
FeedbackFormModel::FeedbackFormModel(FeedbackService &service, QObject *parent)
    : FeedbackFormModel(
          [service = QPointer<FeedbackService>(&service)](const FeedbackSubmission &submission, auto done) {
              if (service)
                  service->submit(submission, std::move(done));
          },
          service.isConfigured(), parent)
{
}

void FeedbackFormModel::setRating(int rating)
{
    // A rating of 0 means none yet; since anything below 1 is rejected, a chosen rating can be
    // changed but never cleared.
    if (rating < 1 || rating > 5 || rating == m_rating)
        return;
    m_rating = rating;
    emit changed();
}

void FeedbackFormModel::setHoveredStar(int star)
{
    if (star < 0 || star > 5 || star == m_hoveredStar)
        return;
    m_hoveredStar = star;
    emit changed();
}

void FeedbackFormModel::setReview(const QString &review)
{
    if (review == m_review)
        return;
    m_review = review;
    emit changed();
}

bool FeedbackFormModel::canSubmit() const
{
    // failed still allows a retry, while sending blocks a second press and sent blocks sending
    // again.
    return m_sendingAvailable && m_rating >= 1 && (m_phase == Phase::editing || m_phase == Phase::failed);
}

QString FeedbackFormModel::ratingLabelFor(int value)
{
    switch (value) {
    case 1: return QStringLiteral("Rough");
    case 2: return QStringLiteral("Needs work");
    case 3: return QStringLiteral("Decent");
    case 4: return QStringLiteral("Really good");
    case 5: return QStringLiteral("Love it");
    default: return QStringLiteral("Pick a rating");
    }
}

// Hovering wins when it is higher. With rating 2 and star 4 under the pointer the label is "Really
// good"; with both at 0 it is "Pick a rating".
QString FeedbackFormModel::ratingLabel() const { return ratingLabelFor(std::max(m_hoveredStar, m_rating)); }

QString FeedbackFormModel::sendTitle() const
{
    return m_phase == Phase::sending ? QStringLiteral("Sending…") : QStringLiteral("Send");
}

QString FeedbackFormModel::unavailableText() const
{
    return m_sendingAvailable ? QString() : FeedbackFailure::unavailable().errorDescription();
}

// Star numbers below 1 are never lit, even though the max can be 0.
bool FeedbackFormModel::starLit(int star) const { return star >= 1 && star <= std::max(m_hoveredStar, m_rating); }

qreal FeedbackFormModel::starScale(int star) const { return star >= 1 && star == m_hoveredStar ? 1.18 : 1.0; }

QList<bool> FeedbackFormModel::starsLit() const
{
    QList<bool> lit;
    for (int star = 1; star <= 5; ++star)
        lit << starLit(star);
    return lit;
}

QList<qreal> FeedbackFormModel::starScales() const
{
    QList<qreal> scales;
    for (int star = 1; star <= 5; ++star)
        scales << starScale(star);
    return scales;
}

void FeedbackFormModel::submit()
{
    if (!canSubmit())
        return;
    // The phase changes before the sender is called, so canSubmit is already false if the answer
    // arrives at once or the button is pressed again.
    m_phase = Phase::sending;
    m_failureText.clear();
    emit changed();
    // The request is not cancelled when the form goes; its answer is dropped then.
    m_sender(FeedbackSubmission{m_rating, m_review}, [self = QPointer<FeedbackFormModel>(this)](
                                                         std::optional<FeedbackFailure> failure) {
        // The form may be gone by now, for example after its window closed; the answer is then
        // dropped.
        if (!self)
            return;
        if (failure) {
            self->m_phase = Phase::failed;
            self->m_failureText = failure->errorDescription();
        } else {
            self->m_phase = Phase::sent;
        }
        emit self->changed();
    });
}
