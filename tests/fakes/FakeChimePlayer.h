#pragma once

#include "Platform/ChimePlayer.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Chimes that record what they were asked to play. A name listed in `missing` loads as no
// sound, as on a machine without audio output.
class FakeChimePlayer final : public ChimePlayer {
public:
    std::unique_ptr<Chime> load(const QString &name) override
    {
        loads.append(name);
        if (missing.contains(name))
            return nullptr;
        return std::make_unique<Recording>(*this, name);
    }

    QStringList missing;
    QStringList loads;
    QList<QPair<QString, double>> plays;  // (name, volume), in order

private:
    class Recording final : public Chime {
    public:
        Recording(FakeChimePlayer &player, QString name) : m_player(player), m_name(std::move(name)) {}
        void play(double volume) override { m_player.plays.append({m_name, volume}); }

    private:
        FakeChimePlayer &m_player;
        QString m_name;
    };
};
