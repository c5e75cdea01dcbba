#include "Platform/ChimePlayer.h"
#include "Platform/Linux/OnDemandLibrary.h"

namespace {

// The chimes through Qt Multimedia (SoundEffectChimePlayer), loaded with the first chime a
// feature loads: the program starts without the sound library while no chime is wanted.
// Where the library cannot be loaded, the chimes stay silent.
class OnDemandChimePlayer final : public ChimePlayer {
public:
    std::unique_ptr<Chime> load(const QString &name) override
    {
        if (!m_loaded) {
            m_loaded = true;
            using Make = ChimePlayer *(*)();
            if (auto make = reinterpret_cast<Make>(OnDemandLibrary::resolve("chimes", "vorel_chime_player")))
                m_player = make();
        }
        return m_player ? m_player->load(name) : nullptr;
    }

private:
    bool m_loaded = false;
    ChimePlayer *m_player = nullptr;
};

} // namespace

ChimePlayer &ChimePlayer::system()
{
    static auto *player = new OnDemandChimePlayer;
    return *player;
}
