/*
 * Builds the sound player's node with one child per sound, each carrying an audio source. The
 * child's name is the key SoundManager later looks sources up by, so it has to stay equal to the
 * sound's name.
 */
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "ui/common/build_context.h"
#include "ui/common/common_builders.h"
#include "ui/common/sound_manager.h"

namespace facet::scene {

void BuildSoundManager(BuildContext& ctx) {
    engine::Node* root = ctx.world->CreateNode("SoundManager");
    root->AddComponent<SoundManager>();
    using S = SoundManager::Sounds;
    for (const char* name : {S::BgMusic, S::Back, S::Menu, S::Reward, S::Upgrade}) {
        engine::Node* child = root->CreateChild(name);
        auto* source = child->AddComponent<engine::AudioSource>();
        const std::string path = std::string("Sounds/") + name;
        // A clip that fails to load leaves the child and its source in place, so looking the sound
        // up by name still finds a source.
        if (auto clip = engine::AudioClip::Load(path))
            source->SetClip(std::move(clip));
        else
            engine::Log::Error("sound {}: could not be read, it stays silent", path);
        if (std::string_view(name) == S::BgMusic) {
            source->SetLoop(true);  // the sound manager starts it once the first frame is up
            source->SetVolume(0.45f);
        }
    }
}

}  // namespace facet::scene
