// A small game scene for the level tests: a game manager with its display, an audio manager with silent
// clips, a level spawner, the camera shake, the death screen and the scene loader.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/GunTouchController.h"
#include "controls/OurCamera.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "level/GameManager.h"
#include "level/LevelSpawner.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/ParticleEffect.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"
#include "weapons/PowerUpSpawner.h"
#include "weapons/Weapon.h"

namespace gf::test {

/// Every shared value the level tests touch, back to its start.
inline void ResetLevelShared() {
    GameManager::ResetShared();
    AudioManager::ResetShared();
    AdManager::ResetShared();
    Weapon::ResetShared();
    PowerUpSpawner::ResetShared();
}

/// One second of a silent mono clip, so a played source reports playing.
inline std::shared_ptr<const AudioClip> SilentClip(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);
    return clip;
}

/// The named sounds the level plays; the music loops.
inline std::vector<Sound> LevelSounds() {
    std::vector<Sound> sounds;
    for (const char* name : {"MainMenu", "Level", "Loop1", "Loop2", "Finish", "Victory", "PUCoin", "Complete",
                             "MGun", "Click", "Blast"}) {
        Sound s;
        s.name = name;
        s.clip = SilentClip(name);
        const std::string n = name;
        s.loop = n == "MainMenu" || n == "Loop1" || n == "Loop2";
        sounds.push_back(std::move(s));
    }
    return sounds;
}

template <class T>
Ref<T> AddOn(Scene& s, const std::string& name, Transform* parent = nullptr) {
    return s.CreateObject(name, parent).AddComponent<T>().template Self<T>();
}

/// The game manager and everything it reaches through its fields.
struct GameScene {
    Ref<AudioManager> audio;
    Ref<GameManager> gm;
    Ref<LevelSpawner> spawner;
    Ref<OurCamera> camera;
    Ref<UIManager> ui;
    Ref<LevelLoader> loader;
    Ref<GunTouchController> gtc;
    Ref<GameObject> mainUI, deadPanel, loadingScreen;

    Sound* FindSound(const std::string& name) const {
        for (Sound& s : audio->sounds)
            if (s.name == name) return &s;
        return nullptr;
    }
    /// Times the named sound's source was started.
    int Played(const std::string& name) const {
        const Sound* s = FindSound(name);
        return s && s->source ? s->source->timesPlayed() : -1;
    }
};

class GameSceneTest : public EngineTest {
protected:
    GameSceneTest() { ResetLevelShared(); }
    ~GameSceneTest() override { ResetLevelShared(); }

    Settings& store() { return engine->settings(); }

    /// A new engine with another seed and an empty store (draw ranges over many seeds).
    void Restart(std::uint64_t seed) {
        ResetLevelShared();
        engine.reset();
        EngineConfig config;
        config.seed = seed;
        config.headless = true;
        config.echoLog = false;
        engine = std::make_unique<Engine>(config, EngineBackends{});
        engine->renderEnabled = false;
    }

    /// Runs frames until game time runs again (the boss-level pause is over).
    void RunUntilTimeRuns(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && engine->time().timeScale == 0.0f; ++i) Frames(1);
    }

    /// Builds the game scene in one go (creation calls after every field is set). `before` runs inside the
    /// build, after the fields are set, to change them.
    GameScene BuildGame(const std::function<void(GameScene&)>& before = {}) {
        GameScene g;
        scene().Build([&](Scene& s) {
            if (!AudioManager::instance) {
                g.audio = AddOn<AudioManager>(s, "AudioManager");
                g.audio->sounds = LevelSounds();
            } else {
                g.audio = AudioManager::instance;
            }
            GameObject& normal = s.CreateObject("normalSpawners");
            g.spawner = AddOn<LevelSpawner>(s, "levelSpawner", &normal.transform());
            g.spawner->timeBtwVirus = 1.0f;
            // Idle unless a test wants releases: a cap of 0 holds the release from the start.
            g.spawner->maxNoOfBallScene = 0;
            g.gm = AddOn<GameManager>(s, "GameManager");
            GameManager& gm = *g.gm;
            gm.normalSpawners = normal.Self();
            gm.levelSpawner = g.spawner;
            g.spawner->gameManager = g.gm;
            for (auto* field : {&gm.nISkipLevel, &gm.bossLevelUI, &gm.skipLevel, &gm.tutorailUI,
                                &gm.finishPanel, &gm.lowAmmo, &gm.blM}) {
                *field = s.CreateObject("panel").Self();
                (*field)->SetActive(false);
            }
            gm.vD = AddOn<AudioSource>(s, "vD");
            gm.cc = AddOn<AudioSource>(s, "cc");
            gm.levelSlider = AddOn<Slider>(s, "levelSlider");
            gm.sensiSlider = AddOn<Slider>(s, "sensiSlider");
            gm.sensiSlider->maxValue = 10.0f;
            gm.scoreText = AddOn<Label>(s, "scoreText");
            gm.ammoText = AddOn<Label>(s, "ammoText");
            gm.coinText = AddOn<Label>(s, "coinText");
            gm.levelNoText = AddOn<Label>(s, "levelNoText");
            gm.finishLevelText = AddOn<Label>(s, "finishLevelText");
            gm.finishCoinText = AddOn<Label>(s, "finishCoinText");
            gm.newHS = AddOn<Label>(s, "newHS");
            gm.hsAnim = AddOn<AnimationController>(s, "hsAnim");
            gm.pUIAnim = AddOn<AnimationController>(s, "pUIAnim");
            gm.ammoAnimator = AddOn<AnimationController>(s, "ammoAnimator");
            gm.scoreAnim = AddOn<AnimationController>(s, "scoreAnim");
            gm.fireWorks = AddOn<ParticleEffect>(s, "fireWorks");
            gm.bossLevel = AddOn<ParticleEffect>(s, "bossLevel");
            g.gtc = AddOn<GunTouchController>(s, "gtc");
            gm.gtc = g.gtc;
            g.camera = AddOn<OurCamera>(s, "ourCamera");
            g.camera->anim = AddOn<AnimationController>(s, "cameraAnim");
            g.camera->gameManager = g.gm;
            gm.ourCamera = g.camera;
            g.ui = AddOn<UIManager>(s, "uIManager");
            g.mainUI = s.CreateObject("mainUI").Self();
            g.deadPanel = s.CreateObject("deadPanel").Self();
            g.deadPanel->SetActive(false);
            g.ui->mainUI = g.mainUI;
            g.ui->deadUI = g.deadPanel;
            g.ui->levelName = AddOn<Label>(s, "levelName");
            g.ui->scoreText = AddOn<Label>(s, "deadScore");
            g.ui->highScoreText = AddOn<Label>(s, "highScoreText");
            gm.uIManager = g.ui;
            g.loader = AddOn<LevelLoader>(s, "ll");
            g.loadingScreen = s.CreateObject("loadingScreen").Self();
            g.loadingScreen->SetActive(false);
            g.loader->loadingScreen = g.loadingScreen;
            gm.ll = g.loader;
            if (before) before(g);
        });
        return g;
    }
};

}  // namespace gf::test
