#pragma once

#include <QImage>
#include <QUrl>
#include <functional>
#include <optional>

// Fetches cover images. done runs once, later, on the main thread: with the image, or with
// none when the address is not allowed, the fetch failed or the data is not an image.
class ArtworkLoader {
public:
    using Done = std::function<void(std::optional<QImage>)>;

    virtual ~ArtworkLoader() = default;
    virtual void load(const QUrl &url, Done done) = 0;
};
