/*
 * Maps each failure kind to the form's message: the server's status in a sentence, the transport
 * text as given, or a fixed unavailable note.
 */
#include "Services/Feedback/FeedbackFailure.h"

QString FeedbackFailure::errorDescription() const
{
    switch (kind) {
    case Kind::server:
        return QStringLiteral("The server said ") + QString::number(status)
            + QStringLiteral(". Try again in a moment.");
    case Kind::transport:
        return transportText;
    case Kind::unavailable:
        return QStringLiteral("Feedback can't be sent from this build of Vorel.");
    }
    return {};
}
