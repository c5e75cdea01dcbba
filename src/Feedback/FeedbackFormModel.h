#pragma once

#include "Services/Feedback/FeedbackFailure.h"
#include "Services/Feedback/FeedbackSubmission.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class FeedbackService;

// Every decision of the feedback form: the stars and their label, the review's placeholder,
// the send button, and the phases editing -> sending -> sent, or -> failed (from which a new
// send goes back to sending). The view only lays these out.
class FeedbackFormModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the feedback controller")
    Q_PROPERTY(int rating READ rating WRITE setRating NOTIFY changed)
    Q_PROPERTY(int hoveredStar READ hoveredStar WRITE setHoveredStar NOTIFY changed)
    Q_PROPERTY(QString review READ review WRITE setReview NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString ratingLabel READ ratingLabel NOTIFY changed)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY changed)
    Q_PROPERTY(bool placeholderVisible READ placeholderVisible NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(bool failureVisible READ failureVisible NOTIFY changed)
    Q_PROPERTY(bool thankYouVisible READ thankYouVisible NOTIFY changed)
    Q_PROPERTY(bool sendingAvailable READ sendingAvailable CONSTANT)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    // The five stars, left to right, as properties so the stars follow every change.
    Q_PROPERTY(QList<bool> starsLit READ starsLit NOTIFY changed)
    Q_PROPERTY(QList<qreal> starScales READ starScales NOTIFY changed)
public:
    enum class Phase { editing, sending, sent, failed };
    Q_ENUM(Phase)

    // Hands one submission to the network; done runs later with the outcome (empty: sent).
    using Sender = std::function<void(const FeedbackSubmission &,
                                      std::function<void(std::optional<FeedbackFailure>)>)>;

    // sendingAvailable false: the build has nowhere to send to; the form says so and its
    // send button stays disabled.
    FeedbackFormModel(Sender sender, bool sendingAvailable, QObject *parent = nullptr);
    // Sends through the service (which must outlive the model's requests).
    explicit FeedbackFormModel(FeedbackService &service, QObject *parent = nullptr);

    int rating() const { return m_rating; }
    // 1 to 5; anything else is ignored (there is no way back to no rating).
    void setRating(int rating);
    int hoveredStar() const { return m_hoveredStar; }
    // 0 (no star under the pointer) to 5.
    void setHoveredStar(int star);
    QString review() const { return m_review; }
    void setReview(const QString &review);
    Phase phase() const { return m_phase; }

    bool canSubmit() const;
    QString ratingLabel() const;
    static QString ratingLabelFor(int value);
    QString sendTitle() const;
    bool placeholderVisible() const { return m_review.isEmpty(); }
    QString failureText() const { return m_failureText; }
    bool failureVisible() const { return m_phase == Phase::failed; }
    bool thankYouVisible() const { return m_phase == Phase::sent; }
    bool sendingAvailable() const { return m_sendingAvailable; }
    QString unavailableText() const;

    // Star i (1 to 5) is lit up to the larger of the hovered star and the rating.
    bool starLit(int star) const;
    // The hovered star is enlarged.
    qreal starScale(int star) const;
    QList<bool> starsLit() const;
    QList<qreal> starScales() const;

    // Sends the rating and review when canSubmit; does nothing otherwise (Return with no
    // rating, a second press while sending).
    Q_INVOKABLE void submit();
    // "Not now" and "Close".
    Q_INVOKABLE void close() { emit closeRequested(); }

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    Sender m_sender;
    bool m_sendingAvailable = false;
    int m_rating = 0;
    int m_hoveredStar = 0;
    QString m_review;
    Phase m_phase = Phase::editing;
    QString m_failureText;
};
