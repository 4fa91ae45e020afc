#include "ui/common/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "game/scene_services.h"

namespace facet {

SoundManager* SoundManager::instance_ = nullptr;

void SoundManager::Awake() {
    instance_ = this;
    // The game's code below the interface plays its sounds through the scene's services.
    SceneServices::Current().playSound = [](std::string_view name) { PlaySound(name); };
}

void SoundManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
        SceneServices::Current().playSound = nullptr;
    }
}

void SoundManager::Start() {
    for (engine::Node* child : node()->ChildrenSnapshot())
        if (auto* source = child->GetComponent<engine::AudioSource>())
            allSources[child->name()] = source;  // a later child of the same name wins
}

void SoundManager::Update() {
    // Update runs before its frame is drawn: the second one comes after the first frame is up.
    if (++framesSeen_ == 2)
        Play(Sounds::BgMusic);
}

void SoundManager::PlaySound(std::string_view name) {
    if (instance_)
        instance_->Play(name);
}

engine::AudioSource* SoundManager::Source(std::string_view name) const {
    const auto it = allSources.find(std::string(name));
    return it == allSources.end() || it->second->isDestroyed() ? nullptr : it->second;
}

void SoundManager::Play(std::string_view name) {
    if (engine::AudioSource* source = Source(name))
        source->Play();
}

void SoundManager::Stop(std::string_view name) {
    if (engine::AudioSource* source = Source(name))
        source->Stop();
}

}  // namespace facet
