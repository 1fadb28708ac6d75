// Audio manager: one source per named sound, exact first-entry lookup, the game-over silence, mute, the
// single instance across scene loads and the one late-scene music change.
#include <memory>
#include <string>
#include <vector>

#include "level/GameManager.h"
#include "platform/AudioSource.h"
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

class AudioManagerTest : public EngineTest {
protected:
    AudioManagerTest() { Reset(); }
    ~AudioManagerTest() override { Reset(); }
    static void Reset() {
        AudioManager::ResetShared();
        GameManager::ResetShared();
    }

    /// A manager on an object of its own, created once its list is set (as a scene would).
    Ref<AudioManager> Manager(std::vector<Sound> sounds, bool mute = false) {
        Ref<AudioManager> m;
        scene().Build([&](Scene& s) { m = AddTo(s, std::move(sounds), mute); });
        return m;
    }
    static Ref<AudioManager> AddTo(Scene& s, std::vector<Sound> sounds, bool mute = false) {
        auto& am = s.CreateObject("AudioManager").AddComponent<AudioManager>();
        am.sounds = std::move(sounds);
        am.mute = mute;
        return am.Self<AudioManager>();
    }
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
    EXPECT_EQ(sources[0], &Source(m, 0));
    EXPECT_EQ(sources[1], &Source(m, 1));
    EXPECT_EQ(Source(m, 0).clip, m->sounds[0].clip);
    EXPECT_FLOAT_EQ(Source(m, 0).volume, 0.5f);
    EXPECT_FLOAT_EQ(Source(m, 0).pitch, 1.5f);
    EXPECT_TRUE(Source(m, 0).loop);
    EXPECT_FALSE(Source(m, 1).loop);
    Frames(1);
    EXPECT_FALSE(Source(m, 0).playing());
    EXPECT_FALSE(Source(m, 1).playing());
}

TEST_F(AudioManagerTest, UnknownNameLogsTheWarningAndDoesNothingElse) {
    Ref<AudioManager> m = Manager({Named("Click")});
    Frames(1);
    m->Play("Land4");
    EXPECT_TRUE(engine->log().Contains("SoundLand4Not Found!"));
    m->PlayUninterupted("Land4");
    m->Stop("Land4");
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
    EXPECT_EQ(engine->telemetry().soundsStarted["Click"], 2);
    Source(m, 1).Play();
    m->Stop("Click");
    EXPECT_FALSE(Source(m, 0).playing());
    EXPECT_TRUE(Source(m, 1).playing());
}

TEST_F(AudioManagerTest, AfterAGameOverPlayIsSilentWithoutLookupWhileTheOthersWork) {
    Ref<AudioManager> m = Manager({Named("Blast"), Named("Click"), Named("MGun", true)});
    Frames(1);
    m->PlayUninterupted("MGun");
    ASSERT_TRUE(Source(m, 2).playing());
    GameManager::aMActive = false;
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

TEST_F(AudioManagerTest, MuteIsWrittenToEverySourceAtEachFrameTick) {
    Ref<AudioManager> m = Manager({Named("Loop1", true), Named("Click")});
    Frames(1);
    m->PlayUninterupted("Loop1");
    m->mute = true;
    EXPECT_FALSE(Source(m, 0).mute);  // from the next frame tick on
    Frames(1);
    EXPECT_TRUE(Source(m, 0).mute);
    EXPECT_TRUE(Source(m, 1).mute);
    m->PlayUninterupted("Click");
    EXPECT_TRUE(Source(m, 1).mute);
    // Muted sources play on silently.
    EXPECT_TRUE(Source(m, 0).playing());
    m->mute = false;
    Frames(1);
    EXPECT_FALSE(Source(m, 0).mute);
    EXPECT_FALSE(Source(m, 1).mute);
    EXPECT_EQ(Source(m, 0).timesPlayed(), 1);
}

TEST_F(AudioManagerTest, ALaterManagerRemovesItselfAndLeavesTheFirstAndItsMusicUntouched) {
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
    EXPECT_EQ(scene().FindAll<AudioSource>(true).size(), 2u);
    EXPECT_TRUE(first->mute);
    EXPECT_TRUE(Source(first, 0).mute);
    EXPECT_TRUE(Source(first, 0).playing());
    EXPECT_EQ(Source(first, 0).timesPlayed(), 1);
}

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
    void Open(int index) {
        engine->scenes().Load(index);
        Frames(2);
    }
    AudioSource& Menu() { return Source(AudioManager::instance, 0); }
    AudioSource& Level() { return Source(AudioManager::instance, 1); }
};

TEST_F(LateSceneMusicTest, FirstSceneAboveFiveSwitchesToLevelOncePerRun) {
    Open(5);
    EXPECT_EQ(Level().timesPlayed(), 0);
    EXPECT_TRUE(Menu().playing());
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 1);
    EXPECT_FALSE(Menu().playing());
    Open(0);
    AudioManager::instance->PlayUninterupted("MainMenu");
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 1);
    EXPECT_TRUE(Menu().playing());
}

TEST_F(LateSceneMusicTest, SwitchAfterAGameOverIsSilentButUsedUp) {
    GameManager::aMActive = false;
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 0);
    EXPECT_FALSE(Menu().playing());
    GameManager::aMActive = true;
    Open(0);
    Open(6);
    EXPECT_EQ(Level().timesPlayed(), 0);
}

}  // namespace
}  // namespace gf::test
