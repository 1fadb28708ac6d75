// AudioManager: the single, scene-surviving player of the game's named sounds and music.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "services/ClipSupply.h"
#include "services/Sound.h"

namespace gf {

class AudioManager : public Component {
public:
    /// The live audio manager: the first one made. Callers reach the manager only through it.
    static inline Ref<AudioManager> instance;
    /// Forgets the instance (tests).
    static void ResetShared();

    /// Silences every sound while true; applied to every source at each frame tick. Not stored.
    bool mute = false;
    /// The named sounds, in list order (the first entry of a name wins).
    std::vector<Sound> sounds;
    /// Set while "Loop1" / "Loop2" is the running level music.
    bool loop1Playing = false;
    bool loop2Playing = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnRemove() override;

    /// A game-play sound: starts it from the beginning, unless the game is over (then nothing at all).
    void Play(const std::string& name);
    /// The same, heard from where `where` shows on screen: panned towards that side.
    void Play(const std::string& name, const glm::vec3& where);
    /// Starts the sound from the beginning whatever the state of the level (music, menus, shop).
    void PlayUninterupted(const std::string& name);
    /// Stops the sound, or forgets its play if it is still waiting for its clip.
    void Stop(const std::string& name);
    /// Sounds asked for whose clips are still being made; each starts as soon as its clip is there.
    std::size_t waitingPlays() const { return waiting_.size(); }
    /// Every sound has its clip.
    bool clipsReady() const { return !supply_; }

private:
    /// The first entry with this name, or nullptr after logging "Sound<name>Not Found!".
    Sound* Find(const std::string& name);
    void Start(const std::string& name, float pan);
    /// Plays the sound's source now, with this play's spread of pitch and volume.
    void StartSource(Sound& s, float pan);
    /// Pan of a world point: its place across the main camera's view, centre when there is no camera or the
    /// point is behind it.
    float PanAt(const glm::vec3& where) const;
    /// The next of a fixed sequence of values in [-1, 1], apart from the game's random draws so that sound
    /// never changes what happens.
    float NextSpread();
    /// Hands the clips made since the last frame to their sounds and starts the plays waiting for them.
    void TakeMadeClips();

    // Clips still to be made (see Sound::make), and the plays waiting for them: sound index and pan.
    std::unique_ptr<ClipSupply> supply_;
    struct WaitingPlay {
        std::size_t sound;
        float pan;
    };
    std::vector<WaitingPlay> waiting_;

    std::uint32_t spread_ = 0x2545F491u;

    /// One-shot switch of the late-scene music change: 1 until it has happened, then 2.
    int stop1 = 1;
    /// A later copy that is removing itself.
    bool duplicate_ = false;
};

// The audio manager's calls for code that may run without one: a game scene opened on its own (tests,
// --scene FPS) has none, and then it plays silently.
namespace sound {
/// AudioManager::Play on the live manager, if there is one.
void Play(const std::string& name);
/// AudioManager::Play panned towards `where`, on the live manager, if there is one.
void Play(const std::string& name, const glm::vec3& where);
/// AudioManager::PlayUninterupted on the live manager, if there is one.
void PlayUninterupted(const std::string& name);
/// AudioManager::Stop on the live manager, if there is one.
void Stop(const std::string& name);
}  // namespace sound

}  // namespace gf
