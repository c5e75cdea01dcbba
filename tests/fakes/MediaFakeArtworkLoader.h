#pragma once

#include "Services/Media/ArtworkLoader.h"

#include <QList>

// Holds each artwork request until the test completes it.
class MediaFakeArtworkLoader final : public ArtworkLoader {
public:
    struct Request {
        QUrl url;
        Done done;
    };

    void load(const QUrl &url, Done done) override
    {
        ++loads;
        requests.append({url, std::move(done)});
    }

    // Completes the oldest pending request.
    void completeNext(std::optional<QImage> image)
    {
        Request request = requests.takeFirst();
        request.done(std::move(image));
    }

    QList<QUrl> urls() const
    {
        QList<QUrl> out;
        for (const Request &r : requests)
            out.append(r.url);
        return out;
    }

    QList<Request> requests;  // pending
    int loads = 0;            // every request ever made
};
