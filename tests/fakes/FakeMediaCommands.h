#pragma once

#include <QObject>
#include <QStringList>

// Stands in for MediaService where views send media commands: records each call as a line
// ("togglePlayPause", "next", "previous", "seek 60", "setVolume 0.45").
class FakeMediaCommands : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void togglePlayPause() { calls.append(QStringLiteral("togglePlayPause")); }
    Q_INVOKABLE void next() { calls.append(QStringLiteral("next")); }
    Q_INVOKABLE void previous() { calls.append(QStringLiteral("previous")); }
    Q_INVOKABLE void seek(double seconds)
    {
        calls.append(QStringLiteral("seek ") + QString::number(seconds));
    }
    Q_INVOKABLE void setVolume(double volume)
    {
        calls.append(QStringLiteral("setVolume ") + QString::number(volume));
    }

    QStringList calls;
};
