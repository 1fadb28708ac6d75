// Audio manager: one source per named sound, exact first-entry lookup, the game-over silence, mute, the
// single instance across scene loads and the one late-scene music change.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/NullRenderBackend.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

std::shared_ptr<const AudioClip> Clip() {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(1000, 0);  // one second
    return clip;
}

Sound Named(const std::string& name, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = Clip();
    s.loop = loop;
    return s;
}

// The manager's instance and the game-over flag are static and outlive an engine, so the fixture
// resets them on both sides of a test. That lets a test end with GameManager::aMActive still
// false.
class AudioManagerTest : public EngineTest {
protected:
    // Runs after the base fixture is constructed; the destructor's Reset likewise runs before the
    // base is torn down.
    AudioManagerTest() { Reset(); }
    ~AudioManagerTest() override { Reset(); }
    static void Reset() {
        AudioManager::ResetShared();
        LevelState::ResetShared();
    }

    /// A manager on an object of its own, created once its list is set (as a scene would).
    Ref<AudioManager> Manager(std::vector<Sound> sounds, bool mute = false) {
        Ref<AudioManager> m;
        // Set-up is over when Build returns: the sources can be read before any frame has run.
        scene().Build([&](Scene& s) { m = AddTo(s, std::move(sounds), mute); });
        return m;
    }
    // Static so that the captureless scene builders below can call it without a fixture object.
    static Ref<AudioManager> AddTo(Scene& s, std::vector<Sound> sounds, bool mute = false) {
        auto& am = s.CreateObject("AudioManager").AddComponent<AudioManager>();
        am.sounds = std::move(sounds);
        am.mute = mute;
        return am.Self<AudioManager>();
    }
    // Finds a source by position in the list, not by name, so entries that share a name can be
    // told apart. A bad index throws from at(); the source itself must already have been made by
    // set-up.
    static AudioSource& Source(const Ref<AudioManager>& m, std::size_t i) { return *m->sounds.at(i).source; }
    int Warnings() const {
        int n = 0;
        for (const LogLine& l : engine->log().Lines()) n += l.level == LogLevel::Warning;
        return n;
    }
};

TEST_F(AudioManagerTest, SetUpGivesEverySoundASourceOfItsOwnOnTheManagersObject) {
    Sound music = Named("Loop1", true);
    music.volume = 0.5f;
    music.pitch = 1.5f;
    Ref<AudioManager> m = Manager({music, Named("Click")});
    EXPECT_EQ(AudioManager::instance, m);
    EXPECT_TRUE(m->gameObject().keepAcrossLoads);
    std::vector<AudioSource*> sources;
    m->gameObject().GetComponentsInChildren(sources);
    ASSERT_EQ(sources.size(), 2u);
    // Sources come in list order, which is what lets the tests pair index i with sound i.
    EXPECT_EQ(sources[0], &Source(m, 0));
    EXPECT_EQ(sources[1], &Source(m, 1));
    EXPECT_EQ(Source(m, 0).clip, m->sounds[0].clip);
    EXPECT_FLOAT_EQ(Source(m, 0).volume, 0.5f);
    EXPECT_FLOAT_EQ(Source(m, 0).pitch, 1.5f);
    EXPECT_TRUE(Source(m, 0).loop);
    EXPECT_FALSE(Source(m, 1).loop);
    // A frame passes to show that nothing starts by itself, not even the looping entry.
    Frames(1);
    EXPECT_FALSE(Source(m, 0).playing());
    EXPECT_FALSE(Source(m, 1).playing());
}

TEST_F(AudioManagerTest, UnknownNameLogsTheWarningAndDoesNothingElse) {
    Ref<AudioManager> m = Manager({Named("Click")});
    Frames(1);
    m->Play("Land4");
    // The message joins its parts without spaces: "Sound" + "Land4" + "Not Found!".
    EXPECT_TRUE(engine->log().Contains("SoundLand4Not Found!"));
    m->PlayUninterupted("Land4");
    m->Stop("Land4");
    // Play, PlayUninterupted and Stop each log the same line once, hence 3.
    EXPECT_EQ(engine->log().Count("SoundLand4Not Found!"), 3);
    EXPECT_EQ(Source(m, 0).timesPlayed(), 0);
    EXPECT_EQ(engine->telemetry().soundsStarted.count("Land4"), 0u);
}

TEST_F(AudioManagerTest, LookupIsCaseSensitiveAndTheFirstEntryWins) {
    Ref<AudioManager> m = Manager({Named("Click", true), Named("Click", true)});
    Frames(1);
    m->PlayUninterupted("click");
    EXPECT_TRUE(engine->log().Contains("SoundclickNot Found!"));
    EXPECT_EQ(Source(m, 0).timesPlayed(), 0);

    m->PlayUninterupted("Click");
    m->Play("Click");
    EXPECT_EQ(Source(m, 0).timesPlayed(), 2);
    EXPECT_EQ(Source(m, 1).timesPlayed(), 0);
    // Both ways of playing count under the sound's name, so one call of each gives 2.
    EXPECT_EQ(engine->telemetry().soundsStarted["Click"], 2);
    // Started directly, since no lookup by name reaches the second entry. Its playing on after
    // Stop shows that Stop, too, takes only the first match.
    Source(m, 1).Play();
    m->Stop("Click");
    EXPECT_FALSE(Source(m, 0).playing());
    EXPECT_TRUE(Source(m, 1).playing());
}

TEST_F(AudioManagerTest, AfterAGameOverPlayIsSilentWithoutLookupWhileTheOthersWork) {
    Ref<AudioManager> m = Manager({Named("Blast"), Named("Click"), Named("MGun", true)});
    Frames(1);
    // Started before the game over, so that the Stop at the end has a running loop to end.
    m->PlayUninterupted("MGun");
    ASSERT_TRUE(Source(m, 2).playing());
    GameManager::aMActive = false;
    // Emptied so that the check below sees only what the two plays log. An unknown name would warn
    // if it were looked up, so an empty log proves that Play returns before the lookup.
    engine->log().Clear();

    m->Play("Blast");
    m->Play("NoSuchSound");
    EXPECT_EQ(Source(m, 0).timesPlayed(), 0);
    EXPECT_TRUE(engine->log().Lines().empty());
    EXPECT_EQ(engine->telemetry().soundsStarted.count("Blast"), 0u);

    m->PlayUninterupted("Click");
    EXPECT_EQ(Source(m, 1).timesPlayed(), 1);
    m->Stop("MGun");
    EXPECT_FALSE(Source(m, 2).playing());
}

// A sound placed in the world is heard from its side of the screen; sounds without a place stay centred.
TEST_F(AudioManagerTest, PlacedSoundsPanByWhereTheyShowOnScreen) {
    Ref<AudioManager> m = Manager({Named("Gun0"), Named("Click")});
    Camera& camera = Make("camera").AddComponent<Camera>();
    camera.transform().localPosition = {0, 1, -10};  // looking along +z
    dynamic_cast<NullRenderBackend&>(engine->renderer()).SetScreenSize({1280, 720});
    Frames(1);
    // Ten units ahead and four to the side: off centre but still well within the view, so the pan
    // must be clear yet short of the full 1.
    const glm::vec3 right = camera.transform().position() + camera.transform().forward() * 10.0f +
                            camera.transform().right() * 4.0f;
    const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 10.0f;
    const glm::vec3 left = ahead - camera.transform().right() * 4.0f;
    // Five units behind and four to the right. The side offset must not count here: a point behind
    // the camera is expected in the centre.
    const glm::vec3 behind = camera.transform().position() - camera.transform().forward() * 5.0f +
                             camera.transform().right() * 4.0f;
    // Far outside the view, where the pan must still not exceed 1.
    const glm::vec3 farRight = ahead + camera.transform().right() * 400.0f;
    const struct {
        const char* what;
        glm::vec3 where;
        float low, high;
    } cases[] = {
        {"right of centre", right, 0.2f, 0.8f},   {"left of centre", left, -0.8f, -0.2f},
        {"straight ahead", ahead, -0.01f, 0.01f}, {"behind the camera", behind, -0.01f, 0.01f},
        {"far off screen", farRight, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        m->Play("Gun0", c.where);
        EXPECT_GE(Source(m, 0).pan, c.low) << c.what;
        EXPECT_LE(Source(m, 0).pan, c.high) << c.what;
    }
    // Leaves the source panned to the right, so the next play has something to undo.
    m->Play("Gun0", right);
    m->Play("Gun0");
    EXPECT_EQ(Source(m, 0).pan, 0.0f) << "a sound played without a place is centred again";
    m->PlayUninterupted("Click");
    EXPECT_EQ(Source(m, 1).pan, 0.0f);
    // Five cases, then one placed and one unplaced play: 5 + 2 = 7.
    EXPECT_EQ(Source(m, 0).timesPlayed(), 7);

    // The frame after the removal lets it take effect before the next play looks for a camera.
    scene().Remove(camera.gameObject());
    Frames(1);
    m->Play("Gun0", right);
    EXPECT_EQ(Source(m, 0).pan, 0.0f) << "without a camera there is no side";

    GameManager::aMActive = false;
    m->Play("Gun0", right);
    // The play without a camera was the eighth; the one after the game over adds nothing.
    EXPECT_EQ(Source(m, 0).timesPlayed(), 8) << "placed plays fall silent after a game over too";
}

// A repeated sound varies a little from play to play, never above its set volume; others never change.
TEST_F(AudioManagerTest, VariedSoundsSpreadPitchAndVolumeAroundTheirSettings) {
    Sound shot = Named("Gun1");
    shot.volume = 0.8f;
    shot.pitch = 1.2f;
    // A variation of 0.1 allows a tenth either way in pitch, 1.08 to 1.32 here, but only downwards
    // in volume, 0.72 to 0.8.
    shot.variation = 0.1f;
    Sound click = Named("Click");
    click.volume = 0.6f;
    Ref<AudioManager> m = Manager({shot, click});
    Frames(1);
    std::vector<float> pitches;
    for (int i = 0; i < 40; ++i) {
        m->Play("Gun1");
        m->Play("Click");
        const AudioSource& s = Source(m, 0);
        EXPECT_GE(s.pitch, 1.2f * 0.9f);
        EXPECT_LE(s.pitch, 1.2f * 1.1f);
        EXPECT_GE(s.volume, 0.8f * 0.9f);
        EXPECT_LE(s.volume, 0.8f);
        pitches.push_back(s.pitch);
        // Compared exactly: a sound with no variation set must keep its values untouched, not
        // merely close.
        EXPECT_EQ(Source(m, 1).pitch, 1.0f);
        EXPECT_EQ(Source(m, 1).volume, 0.6f);
    }
    const auto [lowest, highest] = std::minmax_element(pitches.begin(), pitches.end());
    // The full pitch range is 0.24 wide, so 40 plays should easily cover more than 0.1 of it.
    EXPECT_GT(*highest - *lowest, 0.1f) << "the spread is used, not one fixed offset";
    // Sorting brings equal pitches side by side, where adjacent_find can see them.
    std::sort(pitches.begin(), pitches.end());
    EXPECT_EQ(std::adjacent_find(pitches.begin(), pitches.end()), pitches.end()) << "no two plays alike";
}

// Clips left to their recipes are made once the first frame is shown; a play asked for before its clip is
// there waits for it and starts then, once however often it was asked; a stop forgets it.
TEST_F(AudioManagerTest, ClipsAreMadeAfterTheFirstFrameAndEarlyPlaysWaitForThem) {
    // Atomic because the recipes run on a worker while the test reads the count.
    std::atomic<int> made{0};
    // Builds a sound with a recipe in place of its clip. The count rises when the recipe's work
    // runs, not when the sound is listed.
    const auto later = [&made](const std::string& name, bool loop = false) {
        Sound s = Named(name, loop);
        s.clip.reset();
        s.make = [&made] {
            return MadeInOne([&made] {
                ++made;
                return Clip();
            });
        };
        return s;
    };
    Ref<AudioManager> m = Manager({later("MainMenu", true), later("Click"), later("Blast"), Named("Ready")});
    m->PlayUninterupted("MainMenu");
    m->PlayUninterupted("MainMenu");
    m->Play("Blast");
    m->Stop("Blast");
    m->Play("Ready");
    EXPECT_EQ(Source(m, 3).timesPlayed(), 1) << "a sound with its clip plays at once";
    // Only MainMenu waits: its two requests share one place, Blast was stopped and Ready has
    // already played.
    EXPECT_EQ(m->waitingPlays(), 1u);
    // Telemetry counts requests at the time they are made, so MainMenu has 2 although it will
    // start once, and Blast has 1 although it never starts.
    EXPECT_EQ(engine->telemetry().soundsStarted["MainMenu"], 2);
    EXPECT_EQ(engine->telemetry().soundsStarted["Blast"], 1);

    Frames(1);
    EXPECT_EQ(made, 0) << "nothing is made before the first frame is shown";
    EXPECT_EQ(Source(m, 0).timesPlayed(), 0);
    EXPECT_FALSE(m->clipsReady());

    // A hang guard, not a timing: the clips come from a worker.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!m->clipsReady() && std::chrono::steady_clock::now() < giveUp) Frames(1);
    ASSERT_TRUE(m->clipsReady());
    // Three recipes, each run once; Ready came with its clip and needed none.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(m->waitingPlays(), 0u);
    ASSERT_NE(m->sounds[0].clip, nullptr);
    // The finished clip must reach both the list entry and the source made for it at set-up.
    EXPECT_EQ(Source(m, 0).clip, m->sounds[0].clip);
    EXPECT_EQ(Source(m, 0).timesPlayed(), 1) << "the waiting music started once";
    EXPECT_TRUE(Source(m, 0).playing());
    EXPECT_EQ(Source(m, 2).timesPlayed(), 0) << "a stopped sound does not start later";
    m->Play("Click");
    EXPECT_EQ(Source(m, 1).timesPlayed(), 1);
    EXPECT_TRUE(Source(m, 1).playing());
}

TEST_F(AudioManagerTest, MuteIsWrittenToEverySourceAtEachFrameTick) {
    Ref<AudioManager> m = Manager({Named("Loop1", true), Named("Click")});
    Frames(1);
    m->PlayUninterupted("Loop1");
    m->mute = true;
    EXPECT_FALSE(Source(m, 0).mute);  // from the next frame tick on
    Frames(1);
    EXPECT_TRUE(Source(m, 0).mute);
    EXPECT_TRUE(Source(m, 1).mute);
    // Playing a sound must not lift the mute from its source.
    m->PlayUninterupted("Click");
    EXPECT_TRUE(Source(m, 1).mute);
    // Muted sources play on silently.
    EXPECT_TRUE(Source(m, 0).playing());
    m->mute = false;
    Frames(1);
    EXPECT_FALSE(Source(m, 0).mute);
    EXPECT_FALSE(Source(m, 1).mute);
    // Still 1: muting and unmuting neither stopped nor restarted the music.
    EXPECT_EQ(Source(m, 0).timesPlayed(), 1);
}

TEST_F(AudioManagerTest, ALaterManagerRemovesItselfAndLeavesTheFirstAndItsMusicUntouched) {
    // The two managers differ in mute and in the length of their lists, so anything the later one
    // changed in the first would show in the checks below.
    engine->scenes().SetList({
        {"Menu",
         [](Scene& s) {
             AddTo(s, {Named("MainMenu", true), Named("Click")}, true);
         }},
        {"FPS", [](Scene& s) { AddTo(s, {Named("MainMenu", true)}, false); }},
    });
    engine->scenes().LoadNow(0);
    const Ref<AudioManager> first = AudioManager::instance;
    ASSERT_TRUE(first);
    Frames(1);
    first->PlayUninterupted("MainMenu");

    engine->scenes().Load("FPS");
    Frames(3);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(scene().FindAll<AudioManager>(true).size(), 1u);
    // Both belong to the first manager's two sounds; the later one leaves no source behind.
    EXPECT_EQ(scene().FindAll<AudioSource>(true).size(), 2u);
    EXPECT_TRUE(first->mute);
    EXPECT_TRUE(Source(first, 0).mute);
    EXPECT_TRUE(Source(first, 0).playing());
    EXPECT_EQ(Source(first, 0).timesPlayed(), 1);
}

// Seven scenes, indices 0 to 6, of which only the first builds a manager. Index 6 is thus the only
// one above five, and the manager reaches it by being kept across loads. Each test starts with the
// menu music playing.
class LateSceneMusicTest : public AudioManagerTest {
protected:
    LateSceneMusicTest() {
        std::vector<SceneEntry> list;
        list.push_back({"Scene0", [](Scene& s) { AddTo(s, {Named("MainMenu", true), Named("Level")}); }});
        for (int i = 1; i <= 6; ++i) list.push_back({"Scene" + std::to_string(i), [](Scene&) {}});
        engine->scenes().SetList(std::move(list));
        engine->scenes().LoadNow(0);
        Frames(1);
        AudioManager::instance->PlayUninterupted("MainMenu");
    }
    // Load does not switch at once, unlike LoadNow, so frames are run for the new scene to open
    // and the manager to react.
    void Open(int index) {
        engine->scenes().Load(index);
        Frames(2);
    }
    // These two rely on the order of Scene0's list: MainMenu first, Level second.
    AudioSource& Menu() { return Source(AudioManager::instance, 0); }
    AudioSource& Level() { return Source(AudioManager::instance, 1); }
};

TEST_F(LateSceneMusicTest, FirstSceneAboveFiveSwitchesToLevelOncePerRun) {
    // Five itself is not enough: the menu music plays on.
    Open(5);
    EXPECT_EQ(Level().timesPlayed(), 0);
    EXPECT_TRUE(Menu().playing());
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 1);
    EXPECT_FALSE(Menu().playing());
    // Scene0 builds another manager here, which removes itself, so the first one still remembers
    // that the switch was made.
    Open(0);
    AudioManager::instance->PlayUninterupted("MainMenu");
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 1);
    EXPECT_TRUE(Menu().playing());
}

TEST_F(LateSceneMusicTest, SwitchAfterAGameOverIsSilentButUsedUp) {
    // Play is silent in this state but Stop still works, so the switch ends the menu music and
    // starts nothing.
    GameManager::aMActive = false;
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 0);
    EXPECT_FALSE(Menu().playing());
    // Sound is allowed again, so the silence on the second visit can only come from the switch
    // having been used up.
    GameManager::aMActive = true;
    Open(0);
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 0);
}

}  // namespace
}  // namespace gf::test
