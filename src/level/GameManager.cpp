// GameManager: level set-up, heads-up display, game over and level complete.
#include "level/GameManager.h"

#include <cstdint>
#include <cstdlib>

#include "content/sound/SoundNames.h"
#include "controls/GunTouchController.h"
#include "controls/OurCamera.h"
#include "core/AnimatorParams.h"
#include "core/SettingKeys.h"
#include "frontend/LevelLoader.h"
#include "frontend/UIManager.h"
#include "level/LevelSpawner.h"
#include "platform/AnimationController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Format.h"
#include "platform/ParticleEffect.h"
#include "platform/RefOps.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "weapons/Weapon.h"

namespace gf {

namespace {

constexpr int kTargetFrameRate = 60;
// Attempts at one level from which the skip-level offer shows.
constexpr int kStuckForSkipOffer = 4;
constexpr double kSkipOfferSeconds = 5.0;
constexpr double kBossPauseRealSeconds = 2.0;
constexpr double kBossEffectAfterPause = 0.5;
constexpr double kSkipOfferAfterBossPause = 3.0;
// The ammunition count at or below which the display turns to its low state.
constexpr int kLowAmmo = 20;
constexpr double kLowAmmoWarningSeconds = 2.0;
constexpr double kDeathScreenDelay = 1.0;
constexpr int kScoreDecimals = 3;
constexpr int kCoinDecimals = 2;

// The audio manager lives in the first scene; a game scene opened on its own (tests, --scene FPS) may lack
// it, and then the level plays silently instead of stopping.
AudioManager* Audio() {
    return AudioManager::instance.get();
}

// Coins won by a level, drawn by the number of levels completed (this one included).
int DrawLevelCoins(Random& random, int levelsCompleted) {
    // The upper bound is excluded, so 9 levels completed draw 100 to 499 coins and 10 draw 500 to
    // 1499.
    if (levelsCompleted <= 9) return random.Int(100, 500);
    if (levelsCompleted <= 19) return random.Int(500, 1500);
    if (levelsCompleted <= 29) return random.Int(750, 2000);
    return random.Int(1000, 5000);
}

}  // namespace

std::string GameManager::LevelLabel() const {
    return "Level " + FormatInt(std::int64_t{settings().GetInt(keys::LevelNo)} + 1);
}

// Sets up one attempt from the stored settings. The boss flag has to be settled here, because
// OnStart reads it to decide on the opening pause.
void GameManager::OnCreate() {
    Settings& store = settings();
    startClock_ = time().clock;
    time().targetFrameRate = kTargetFrameRate;
    aMActive = true;
    if (skipLevel) Remove(*skipLevel, kSkipOfferSeconds);

    // Counts attempts since the last win: each set-up adds one and LevelComplete puts it back to
    // 0. With 0 stored, the fourth attempt in a row reaches the limit.
    const int stuck = SatAdd(store.GetInt(keys::Stuck), 1);
    store.SetInt(keys::Stuck, stuck);
    const bool rewardedReady = AdManager::instance && AdManager::instance->IsReady("rewardedVideo");
    if (rewardedReady && stuck >= kStuckForSkipOffer) SetShown(skipLevel, true);
    if (stuck >= kStuckForSkipOffer && nISkipLevel) {
        nISkipLevel->SetActive(true);
        Remove(*nISkipLevel, kSkipOfferSeconds);
    }

    // In 64 bits so the largest stored level number cannot overflow.
    if ((std::int64_t{store.GetInt(keys::LevelNo)} + 1) % 5 == 0) store.SetInt(keys::BossLevel, 1);
    // The flag stays stored until a win clears it, so a lost boss level comes back as a boss
    // level. Stored numbers 4, 9 and 14 set it, shown as levels 5, 10 and 15.
    if (store.GetInt(keys::BossLevel) == 1) {
        SetShown(normalSpawners, false);
        SetShown(bossLevelUI, true);
        SetShown(blM, true);
    }

    PickMusic();
    if (gtc)
        gtc->cameraSpeed =
            keys::UsableSensitivity(store.GetFloat(keys::Sensitivity, keys::kSensitivityDefault));

    sliderValue = 0.0f;
    addScore = false;
    // Carries the score over from the level won before; GameOver stores 0 here, so a new try after
    // a loss starts from nothing.
    currScore = store.GetInt(keys::CurrScore);
    SetText(scoreText, FormatThousands(currScore, kScoreDecimals));
    Repeat(0.3, 1.0, &GameManager::UpdateTexts);
}

void GameManager::PickMusic() {
    AudioManager* audio = Audio();
    if (!audio) return;
    audio->Stop(sounds::MainMenu);
    const int theme = settings().GetInt(keys::Theme);
    // Themes below 2 and theme 4 share the first loop, the others the second. The flags live in
    // the audio manager and so outlast this level.
    const bool first = theme < 2 || theme == 4;
    bool& chosen = first ? audio->loop1Playing : audio->loop2Playing;
    bool& other = first ? audio->loop2Playing : audio->loop1Playing;
    // The same group as the last level: its loop runs on without a restart.
    if (chosen) return;
    other = false;
    chosen = true;
    audio->Stop(sounds::Loop1);
    audio->Stop(sounds::Loop2);
    audio->PlayUninterupted(first ? sounds::Loop1 : sounds::Loop2);
}

void GameManager::OnStart() {
    Settings& store = settings();
    // GameOver raises this count and LevelComplete does not, so wins alone do not end the
    // tutorial.
    if (store.GetInt(keys::GamesPlayed) <= 1) SetShown(tutorailUI, true);
    SetText(ammoText, FormatInt(Weapon::ammo));
    SetText(levelNoText, LevelLabel());
    // Relies on the spawner's OnCreate having run: there maxNoOfBalls turns from the base count
    // into the drawn quota.
    if (levelSlider && levelSpawner) levelSlider->SetMax(static_cast<float>(levelSpawner->maxNoOfBalls));
    if (store.GetInt(keys::BossLevel) == 1) Begin(BossLevelPause());
}

// Holds the opening of a boss level still. It waits in real time, since a wait in game time would
// not end at time scale 0.
Sequence GameManager::BossLevelPause() {
    time().timeScale = 0.0f;
    co_await WaitReal{kBossPauseRealSeconds};
    time().timeScale = 1.0f;
    if (bossLevel) Remove(bossLevel->gameObject(), kBossEffectAfterPause);
    if (nISkipLevel) Remove(*nISkipLevel, kSkipOfferAfterBossPause);
    if (skipLevel) Remove(*skipLevel, kSkipOfferAfterBossPause);
}

// addScore is a one-shot mark: however many points come in before a frame, they give one sound and
// one animation, and the label then takes the total.
void GameManager::OnFrame() {
    if (!addScore) return;
    if (cc) cc->Play();
    if (vD) vD->Play();
    addScore = false;
    if (scoreAnim) scoreAnim->SetTrigger(params::Add);
    SetText(scoreText, FormatThousands(currScore, kScoreDecimals));
}

// The bar moves here and not when sliderValue changes, so CheckLC can see a full bar up to a
// second late.
void GameManager::UpdateTexts() {
    if (levelSlider) levelSlider->SetValue(sliderValue);
    SetText(coinText, FormatThousands(settings().GetInt(keys::TotallCoins), kCoinDecimals));
    // Returns before the low check, so the low state and lowAmmoDone stay as they were until the
    // power-up ends.
    if (infiniteAmmo) {
        SetText(ammoText, "99999");
        return;
    }
    const int ammo = Weapon::ammo;
    SetText(ammoText, FormatInt(std::llabs(std::int64_t{ammo})));
    if (ammo <= kLowAmmo) {
        if (ammoAnimator) ammoAnimator->SetBool(params::Low, true);
        // One warning per low phase: falling to 20 shows it, 15 does not show it again, and going
        // back above 20 arms it for the next time.
        if (!lowAmmoDone) {
            lowAmmoDone = true;
            Begin(LowAmmoWarning());
        }
    } else {
        lowAmmoDone = false;
        if (ammoAnimator) ammoAnimator->SetBool(params::Low, false);
    }
}

Sequence GameManager::LowAmmoWarning() {
    SetShown(lowAmmo, true);
    co_await Wait{kLowAmmoWarningSeconds};
    SetShown(lowAmmo, false);
}

// Zero is still shown and play goes on; -1 loses the level and leaves the label as it was.
void GameManager::AmmoSetter(int ammoI) {
    if (ammoI < 0) {
        GameOver();
        return;
    }
    SetText(ammoText, FormatInt(ammoI));
}

void GameManager::PauseGame() {
    time().timeScale = 0.0f;
    if (pUIAnim) pUIAnim->SetBool(params::Pause, true);
}

void GameManager::ResumeGame() {
    if (pUIAnim) pUIAnim->SetBool(params::Pause, false);
    time().timeScale = 1.0f;
}

void GameManager::SkipLevel() {
    settings().SetInt(keys::RV, 2);
    if (AdManager::instance) AdManager::instance->ShowRewardedVideo();
}

void GameManager::SaveSliderValue() {
    if (sensiSlider) settings().SetFloat(keys::Sensitivity, sensiSlider->value());
}

// Has to run before the progress moves on: the level number is the one just played, and the coins
// are the balance before this level's prize.
void GameManager::RecordLevelEnd(const char* result) {
    Settings& store = settings();
    LevelEndRecord record;
    record.level = SatAdd(store.GetInt(keys::LevelNo), 1);
    record.result = result;
    record.score = currScore;
    record.coins = store.GetInt(keys::TotallCoins);
    if (weapon) {
        record.shots = weapon->shots;
        record.hits = weapon->hits;
    }
    record.gameTime = time().clock - startClock_;
    engine().telemetry().levels.push_back(std::move(record));
}

// Clearing active closes the level: later calls of GameOver or LevelComplete return at once, and
// CheckLC ends its watch.
void GameManager::GameOver() {
    if (!active) return;
    Settings& store = settings();
    if (AdManager::instance) AdManager::instance->ShowVideoAd();
    aMActive = false;
    sound::Stop(sounds::MGun);
    sound::PlayUninterupted(sounds::Complete);
    active = false;
    store.SetInt(keys::GamesPlayed, SatAdd(store.GetInt(keys::GamesPlayed), 1));
    if (weapon) weapon->GameOver();
    if (ourCamera) ourCamera->LargeShake();
    if (store.GetInt(keys::HighScore) < currScore) {
        store.SetInt(keys::HighScore, currScore);
        SetText(newHS, "New Best");
        if (hsAnim) hsAnim->SetBool(params::NewHS, true);
    }
    store.SetInt(keys::LastScore, currScore);
    // Clears the stored score only; the member keeps its value, which RecordLevelEnd still
    // reports.
    store.SetInt(keys::CurrScore, 0);
    RecordLevelEnd("lost");
    Begin(DeathScreenDelay());
}

Sequence GameManager::DeathScreenDelay() {
    co_await Wait{kDeathScreenDelay};
    if (uIManager) uIManager->ShowDeadUI();
}

void GameManager::LevelComplete() {
    if (!active) return;
    Settings& store = settings();
    store.SetInt(keys::Stuck, 0);
    if (store.GetInt(keys::BossLevel) == 1) {
        store.SetInt(keys::BossLevel, 0);
        store.SetInt(keys::BossLevelNo, SatAdd(store.GetInt(keys::BossLevelNo), 1));
    }
    if (uIManager) SetShown(uIManager->mainUI, false);
    sound::Stop(sounds::MGun);
    active = false;
    if (weapon) weapon->Complete();
    if (ourCamera) ourCamera->MediumShake();
    if (store.GetInt(keys::HighScore) < currScore) store.SetInt(keys::HighScore, currScore);
    // Stored rather than zeroed as in GameOver, so the next level counts on from it.
    store.SetInt(keys::CurrScore, currScore);
    RecordLevelEnd("won");
    Begin(LevelCompleteSequence());
}

// Runs on game time: the level number moves on after 1 s, the label follows at 2 s, the coins are
// paid at 3 s and the scene loads at 6.5 s.
Sequence GameManager::LevelCompleteSequence() {
    Settings& store = settings();
    sound::Play(sounds::Finish);
    SetText(finishLevelText, LevelLabel());
    SetShown(finishPanel, true);
    if (fireWorks) fireWorks->Play();
    co_await Wait{1.0};

    sound::Play(sounds::Victory);
    log().Info("Restart");
    const int levelNo = store.GetInt(keys::LevelNo);
    if (levelNo < lastLevelNo) {
        store.SetInt(keys::LevelNo, levelNo + 1);
    } else {
        // Never backwards, and never past what the game counts: the last level comes round again.
        log().Info(LevelLabel() + " is the last level; it is played again");
    }
    co_await Wait{1.0};

    SetText(finishLevelText, LevelLabel());
    co_await Wait{1.0};

    // The level number has normally moved on by now, so it equals the levels completed: winning
    // "Level 10" stores 10 and draws from the second range.
    tempCoin = DrawLevelCoins(random(), store.GetInt(keys::LevelNo));
    SetText(finishCoinText, FormatInt(tempCoin));
    sound::Play(sounds::PUCoin);
    store.SetInt(keys::TotallCoins, SatAdd(store.GetInt(keys::TotallCoins), tempCoin));
    co_await Wait{2.5};
    co_await Wait{1.0};

    if (ll) ll->LoadLevel("FPS");
}

Sequence GameManager::CheckLC() {
    // Owned by the level spawner: this manager may be gone after a wait.
    const Ref<GameManager> self = Self<GameManager>();
    for (;;) {
        // self is tested first, because active is a member and may not be read once the manager is
        // gone.
        if (!self || !active) co_return;
        if (levelSlider && levelSlider->value() == levelSlider->maxValue) {
            LevelComplete();
            co_return;
        }
        co_await NextFrame{};
    }
}

// The power-up effects are in PowerUpEffects.cpp.

}  // namespace gf
