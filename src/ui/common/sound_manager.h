#pragma once
// Plays the interface's named sounds. Every direct child of the sound manager's node that
// carries an audio source is one sound, known by the child's name ("back", "menu", ...); the
// background music child plays by itself from the second frame on: reading the music holds up
// the frame it starts in, which must not be the player's first. Muting is the engine's global audio
// pause, not here.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/component.h"

namespace facet::engine {
class AudioSource;
}

namespace facet {

class SoundManager : public engine::Component {
  public:
    struct Sounds {
        static constexpr const char* BgMusic = "bgmusic";
        static constexpr const char* Back = "back";
        static constexpr const char* Menu = "menu";
        static constexpr const char* Reward = "reward";
        static constexpr const char* Upgrade = "upgrade";
    };

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;

    static SoundManager* Instance() { return instance_; }
    // Play on the scene's sound manager; nothing when there is none.
    static void PlaySound(std::string_view name);

    // Starts that sound from its beginning; a name with no source does nothing.
    void Play(std::string_view name);
    void Stop(std::string_view name);
    engine::AudioSource* Source(std::string_view name) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int framesSeen_ = 0;
    std::unordered_map<std::string, engine::AudioSource*> allSources;
    static SoundManager* instance_;
};

}  // namespace facet
