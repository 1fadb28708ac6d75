// The audio backends: the silent backend's playing rules, and OpenAL Soft writing to its wave-file output.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/NullAudioBackend.h"
#include "platform/backend/OpenAlAudioBackend.h"

namespace gf {
namespace {

// These tests drive two audio backends through the same calls: create a source, give it a clip and
// parameters, play it, advance time with Update, and ask IsPlaying. For the silent backend, time
// is only what Update is told, so its tests finish without waiting. The OpenAL tests share one
// output file, and WaveOutput::Get has to run before OpenAL is first used in the process. PlayFor
// then paces them by the growth of that file, and the tests that look at the sound close the
// backend before ReadWave loads it. They are skipped when the wave writer cannot be opened.
std::shared_ptr<const AudioClip> SineClip(double seconds, double hz = 440.0) {
    AudioClip clip;
    clip.name = "sine";
    clip.sampleRate = 44100;
    const auto n = static_cast<std::size_t>(seconds * clip.sampleRate);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / clip.sampleRate;
        clip.samples.push_back(
            static_cast<std::int16_t>(16000.0 * std::sin(2.0 * std::numbers::pi * hz * t)));
    }
    return std::make_shared<const AudioClip>(std::move(clip));
}

// ---- The silent backend ----

class NullAudioBackendTest : public ::testing::Test {
protected:
    NullAudioBackend audio;
    // Members are initialised in declaration order, so audio has to stay above source, which is
    // created from it.
    SourceId source = audio.CreateSource();
    std::shared_ptr<const AudioClip> oneSecond = SineClip(1.0);
};

TEST_F(NullAudioBackendTest, PlayingLastsAsLongAsTheClipAtItsPitch) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        // Seconds handed to Update in total after Play.
        double elapsed;
        bool playing;
    };
    // The clip lasts 1 s divided by the pitch: at pitch 2 it is over after 0.5 s, so 0.51 finds it
    // ended; at 0.5 it lasts 2 s, so 1.9 finds it playing.
    const Case cases[] = {
        {"half-way through", 1.0f, false, 0.5, true},
        {"just before the end", 1.0f, false, 0.99, true},
        {"past the end", 1.0f, false, 1.01, false},
        {"double pitch plays half as long", 2.0f, false, 0.51, false},
        {"half pitch plays twice as long", 0.5f, false, 1.9, true},
        {"a loop plays on", 1.0f, true, 10.25, true},
        {"pitch 0 is clamped, not endless", 0.0f, false, 1.0 / kMinPitch + 0.1, false},
    };
    // All cases reuse one source, so each starts from what the last one left. The last step is cut
    // short to make the steps add up to elapsed, and the 1e-9 keeps rounding in t from adding a
    // sliver of a step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio.SetClip(source, oneSecond);
        audio.SetParams(source, 1.0f, c.pitch, c.loop, false);
        audio.Play(source);
        // Small frame steps, as the game calls it.
        for (double t = 0.0; t + 1e-9 < c.elapsed; t += 0.01) audio.Update(std::min(0.01, c.elapsed - t));
        EXPECT_EQ(audio.IsPlaying(source), c.playing);
    }
}

TEST_F(NullAudioBackendTest, PlayStartsOverAndStopAndSetClipEndIt) {
    audio.SetClip(source, oneSecond);
    audio.Play(source);
    audio.Update(0.8);
    audio.Play(source);  // from the beginning again
    // 1.6 s have passed since the first Play, more than the clip's 1 s, but only 0.8 s since the
    // second.
    audio.Update(0.8);
    EXPECT_TRUE(audio.IsPlaying(source));

    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));

    // Looping, so the clip cannot run out by itself and only SetClip can be what ends it.
    audio.SetParams(source, 1.0f, 1.0f, true, false);
    audio.Play(source);
    audio.SetClip(source, SineClip(2.0));
    EXPECT_FALSE(audio.IsPlaying(source));
}

TEST_F(NullAudioBackendTest, EverySourceKeepsItsOwnTimeWhateverCameBefore) {
    // Played twice before a frame, stopped and played again, played beside one that is destroyed (whose id
    // may come back): each still ends one clip length after its last Play.
    const SourceId twice = audio.CreateSource();
    const SourceId again = audio.CreateSource();
    const SourceId gone = audio.CreateSource();
    for (const SourceId id : {source, twice, again, gone}) {
        audio.SetClip(id, oneSecond);
        audio.Play(id);
    }
    // No Update lies between the two Play calls, so both fall on the same moment; the second must
    // not disturb the end.
    audio.Play(twice);
    audio.Stop(again);
    audio.Play(again);
    audio.DestroySource(gone);
    // If fresh gets the id of gone, an end still pending from gone's Play would cut it off at 1.0
    // s instead of 1.5 s.
    const SourceId fresh = audio.CreateSource();
    audio.SetClip(fresh, oneSecond);
    audio.Update(0.5);
    audio.Play(fresh);
    // Now at 0.9 s: the older sources have 0.1 s left, and fresh, started at 0.5 s, has 0.6 s
    // left.
    audio.Update(0.4);
    for (const SourceId id : {source, twice, again, fresh}) EXPECT_TRUE(audio.IsPlaying(id)) << id;
    // Now at 1.1 s: the older ones ended at 1.0 s, while fresh goes on until 1.5 s.
    audio.Update(0.2);
    for (const SourceId id : {source, twice, again}) EXPECT_FALSE(audio.IsPlaying(id)) << id;
    EXPECT_TRUE(audio.IsPlaying(fresh));
    audio.Update(0.5);
    EXPECT_FALSE(audio.IsPlaying(fresh));
    // Checked only after fresh has ended, because the two may share an id.
    EXPECT_FALSE(audio.IsPlaying(gone));
}

TEST_F(NullAudioBackendTest, MutedSourcesKeepPlaying) {
    audio.SetClip(source, oneSecond);
    audio.SetParams(source, 1.0f, 1.0f, true, true);
    audio.Play(source);
    audio.Update(3.0);
    EXPECT_TRUE(audio.IsPlaying(source));
}

TEST_F(NullAudioBackendTest, EndingTheLoopLetsTheCurrentPassFinish) {
    audio.SetClip(source, oneSecond);
    audio.SetParams(source, 1.0f, 1.0f, true, false);
    audio.Play(source);
    // Two full passes and half of the third, which leaves 0.5 s: 0.4 s more is still inside it,
    // another 0.2 s is past its end.
    audio.Update(2.5);
    audio.SetParams(source, 1.0f, 1.0f, false, false);
    audio.Update(0.4);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Update(0.2);
    EXPECT_FALSE(audio.IsPlaying(source));
}

TEST_F(NullAudioBackendTest, NothingPlaysWithoutSound) {
    auto empty = std::make_shared<AudioClip>();
    // Keeps the samples and loses only the rate, so a check for an empty sample list alone would
    // not catch it.
    auto noRate = std::make_shared<AudioClip>(*oneSecond);
    noRate->sampleRate = 0;
    for (const auto& clip : {std::shared_ptr<const AudioClip>{}, std::shared_ptr<const AudioClip>(empty),
                             std::shared_ptr<const AudioClip>(noRate)}) {
        audio.SetClip(source, clip);
        // Looping is the harder case: a loop never reaches an end that could stop it.
        audio.SetParams(source, 1.0f, 1.0f, true, false);
        audio.Play(source);
        EXPECT_FALSE(audio.IsPlaying(source));
        audio.Update(0.1);  // and nothing divides by a zero length
        EXPECT_FALSE(audio.IsPlaying(source));
    }
}

TEST_F(NullAudioBackendTest, BadTimeStepsAreIgnored) {
    audio.SetClip(source, oneSecond);
    audio.Play(source);
    // An infinite step, if counted, would carry the source past the end of its clip.
    for (const double dt :
         {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        audio.Update(dt);
    }
    EXPECT_TRUE(audio.IsPlaying(source));
}

TEST_F(NullAudioBackendTest, IdsAreNeverZeroNorReusedWhileAlive) {
    std::vector<SourceId> ids = {source};
    for (int i = 0; i < 50; ++i) ids.push_back(audio.CreateSource());
    // Sorting puts equal ids side by side, where adjacent_find sees them, and the smallest id in
    // front.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_NE(ids.front(), 0u);

    // A destroyed or unknown source ignores every call.
    audio.DestroySource(source);
    for (const SourceId id : {source, SourceId{0}, SourceId{999999}}) {
        audio.SetClip(id, oneSecond);
        audio.SetParams(id, 1.0f, 1.0f, true, false);
        audio.Play(id);
        audio.Stop(id);
        EXPECT_FALSE(audio.IsPlaying(id));
        // For the first id this is a second destroy, which must do no harm.
        audio.DestroySource(id);
    }
}

// ---- OpenAL ----

// OpenAL Soft reads its configuration once per process, at its first call. Every OpenAL test here therefore
// sets up the same configuration first: the wave-file writer, stereo 16-bit at 44.1 kHz, into a temp
// directory.
class WaveOutput {
public:
    // The static is built on the first call, which writes the configuration and sets the
    // environment, and is destroyed at process exit, which removes the directory.
    static const WaveOutput& Get() {
        static const WaveOutput output;
        return output;
    }
    // Empty when no temp directory could be made; SetUp skips the test on that.
    const std::filesystem::path& File() const { return file_; }

    // The destructor deletes the directory, so a copy would delete it while the other object still
    // needs it.
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;
    ~WaveOutput() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    WaveOutput() {
        std::string dir = (std::filesystem::temp_directory_path() / "gf-audio-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. On
        // failure both paths stay empty and the environment is left alone.
        if (!mkdtemp(dir.data())) return;
        dir_ = dir;
        file_ = dir_ / "out.wav";
        const auto conf = dir_ / "alsoft.conf";
        // The stream is a temporary, closed at the end of this statement, so the configuration is
        // on disk before OpenAL can read it.
        std::ofstream(conf) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                            << "[wave]\nfile = " << file_.string() << "\n";
        // The 1 overwrites a value already set in the environment. setenv copies its strings, so
        // conf may go out of scope.
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

constexpr const char* kWaveDevice = "Wave File Writer";

// One channel (0: the first) of a 16-bit wave file; empty when it is not one or has no such channel.
std::vector<std::int16_t> ReadWave(const std::filesystem::path& path, unsigned channel = 0) {
    // A file that cannot be opened yields no bytes and so fails the length check below.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian: bytes 34 12 (hex) give 0x1234. The step through unsigned char stops a byte
    // such as 0xFF from being sign-extended over the upper bits. The caller checks the range.
    const auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::vector<std::int16_t> samples;
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return samples;
    unsigned channels = 0;
    unsigned bits = 0;
    // The chunks start after the 12-byte RIFF header, each with a 4-byte id and a 4-byte size
    // before its body.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            channels = u16(body + 2);
            bits = u16(body + 14);
        } else if (id == "data") {
            // Also catches a data chunk that comes before any "fmt ", since bits is then still 0.
            if (bits != 16 || channel >= channels) return samples;
            // The writer fills in the size on close; read what is there either way.
            const std::size_t end = std::min(bytes.size(), size == 0 ? bytes.size() : body + size);
            // Steps by whole frames and drops a cut-off last one. In stereo a frame is 4 bytes,
            // and channel 1 starts at p + 2.
            for (std::size_t p = body; p + 2 * channels <= end; p += 2 * channels) {
                samples.push_back(static_cast<std::int16_t>(u16(p + 2 * channel)));
            }
            return samples;
        }
        // Chunks are padded to an even length: a body of 5 bytes takes up 6.
        at = body + size + (size & 1);
    }
    return samples;
}

// Runs the backend's frames until the device has written `seconds` more sound to the wave file. The file,
// not the clock, measures time: a loaded machine delays the mixer but not what it writes. The file may lag
// the mixer by its write buffer, never lead it. False when the writer stops writing.
bool PlayFor(AudioBackend& audio, double seconds) {
    // A file that does not exist yet counts as 0 bytes.
    const auto written = [] {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(WaveOutput::Get().File(), ec);
        return ec ? std::uintmax_t{0} : bytes;
    };
    constexpr double kBytesPerSecond = 44100.0 * 2 * 2;  // stereo, 16-bit
    // Counted from the present size, so calls can follow one another: 0.3 s asks for about 52,920
    // bytes more.
    const std::uintmax_t target = written() + static_cast<std::uintmax_t>(seconds * kBytesPerSecond);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto last = std::chrono::steady_clock::now();
    while (written() < target) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = std::chrono::steady_clock::now();
        if (now > deadline) return false;
        // Passes the time that really went by, since a sleep of 5 ms may last much longer.
        audio.Update(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return true;
}

TEST(OpenAudioTest, WithoutADeviceRunsSilentAndSaysSoOnce) {
    // Called for its effect only: this test may be the one that makes OpenAL read its
    // configuration.
    WaveOutput::Get();
    Log log;
    log.SetEcho(false);
    const auto audio = OpenAudio(log, "No such sound device");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Name(), "null");
    // An ASSERT, because the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "No sound device; running silent");
}

class OpenAlWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEcho(false);
        // This call also prepares the environment, so it has to come before OpenOpenAl. A skip in
        // SetUp keeps the test body from running.
        if (WaveOutput::Get().File().empty()) GTEST_SKIP() << "no temp directory for the wave output";
        audio = OpenOpenAl(log, kWaveDevice);
        if (!audio) {
            GTEST_SKIP()
                << "OpenAL's wave writer did not open (not built into this OpenAL, or OpenAL was set up "
                   "differently earlier in this process; run this test on its own)";
        }
    }

    // Declared before audio, so it is destroyed after the backend that was opened with it.
    Log log;
    std::unique_ptr<AudioBackend> audio;
};

TEST_F(OpenAlWaveTest, PlaysSoundAndMutingSilencesWithoutStopping) {
    EXPECT_EQ(audio->Name(), "openal");
    const SourceId source = audio->CreateSource();
    // 0.25 s at 440 Hz is exactly 110 cycles, so the loop joins without a jump.
    audio->SetClip(source, SineClip(0.25));
    audio->SetParams(source, 1.0f, 1.0f, true, false);
    audio->Play(source);
    ASSERT_TRUE(PlayFor(*audio, 0.3));
    EXPECT_TRUE(audio->IsPlaying(source));

    audio->SetParams(source, 1.0f, 1.0f, true, true);
    // 0.5 s is ten blocks of 50 ms, although only four silent ones are needed; the rest allows for
    // the file lagging the mixer.
    ASSERT_TRUE(PlayFor(*audio, 0.5));
    EXPECT_TRUE(audio->IsPlaying(source)) << "a muted source plays on";

    audio->SetParams(source, 1.0f, 1.0f, true, false);
    ASSERT_TRUE(PlayFor(*audio, 0.3));
    EXPECT_TRUE(audio->IsPlaying(source));
    audio.reset();  // closing the device completes the file

    const std::vector<std::int16_t> out = ReadWave(WaveOutput::Get().File());
    // 22,050 samples of one channel, which is half a second.
    ASSERT_GT(out.size(), 44100u / 2) << "the wave writer wrote too little";
    // In 50 ms blocks (L loud, S silent, ~ between) the output must go loud, silent for at least 200 ms, then
    // loud again.
    constexpr std::size_t kBlock = 2205;
    std::string blocks;
    for (std::size_t at = 0; at + kBlock <= out.size(); at += kBlock) {
        int peak = 0;
        for (std::size_t i = at; i < at + kBlock; ++i) peak = std::max(peak, std::abs(int{out[i]}));
        blocks += peak > 4000 ? 'L' : peak <= 2 ? 'S' : '~';
    }
    const auto loud = blocks.find('L');
    // With no loud block, npos is passed on instead of being used as a search start, and the check
    // below fails.
    const auto silence = loud == std::string::npos ? loud : blocks.find("SSSS", loud);
    EXPECT_TRUE(silence != std::string::npos && blocks.find('L', silence) != std::string::npos) << blocks;
}

TEST_F(OpenAlWaveTest, PanLeansASourceTowardsItsSide) {
    const SourceId source = audio->CreateSource();
    audio->SetClip(source, SineClip(2.0));
    audio->SetParams(source, 1.0f, 1.0f, true, false);
    audio->Play(source);
    // Each pan setting lasts 0.4 s, or eight blocks, of which three in a row must show it.
    ASSERT_TRUE(PlayFor(*audio, 0.4));
    audio->SetPan(source, -0.7f);
    ASSERT_TRUE(PlayFor(*audio, 0.4));
    audio->SetPan(source, 0.7f);
    ASSERT_TRUE(PlayFor(*audio, 0.4));
    audio.reset();

    const std::vector<std::int16_t> left = ReadWave(WaveOutput::Get().File(), 0);
    const std::vector<std::int16_t> right = ReadWave(WaveOutput::Get().File(), 1);
    // The loop below reads right with indices bounded by left's size.
    ASSERT_EQ(left.size(), right.size());
    // Levels of each 50 ms block as L (left much louder), R (right much louder), = (even) or . (quiet).
    constexpr std::size_t kBlock = 2205;
    std::string blocks;
    for (std::size_t at = 0; at + kBlock <= left.size(); at += kBlock) {
        // Sums of squares, in double because they outgrow an int: 16000 squared is already 256
        // million for one sample.
        double l = 0.0, r = 0.0;
        for (std::size_t i = at; i < at + kBlock; ++i) {
            l += static_cast<double>(left[i]) * left[i];
            r += static_cast<double>(right[i]) * right[i];
        }
        // Quiet means a mean square below 1e6 for both channels together, for example each under
        // about 707 RMS.
        if (l + r < kBlock * 1e6) {
            blocks += '.';
        } else if (l > 4.0 * r) {
            blocks += 'L';
        } else if (r > 4.0 * l) {
            blocks += 'R';
        } else {
            // Even means a difference under 5% of the sum: 100 against 95 gives 5 < 9.75, so '=';
            // 100 against 80 gives 20 > 9, so '~'.
            blocks += std::abs(l - r) < 0.05 * (l + r) ? '=' : '~';
        }
    }
    // Centred, then leaning left, then right, each for several blocks in that order.
    const auto centre = blocks.find("===");
    // Each search starts where the previous pattern was found, which enforces the order. The
    // fallback to 0 cannot hide a missing pattern, as the check tests all three.
    const auto leftAt = blocks.find("LLL", centre == std::string::npos ? 0 : centre);
    const auto rightAt = blocks.find("RRR", leftAt == std::string::npos ? 0 : leftAt);
    EXPECT_TRUE(centre != std::string::npos && leftAt != std::string::npos && rightAt != std::string::npos)
        << blocks;
}

TEST_F(OpenAlWaveTest, OneShotsEndByThemselvesAndPlayStartsOver) {
    const SourceId source = audio->CreateSource();
    audio->SetClip(source, SineClip(0.15));
    audio->Play(source);
    EXPECT_TRUE(audio->IsPlaying(source));
    // The file never leads the mixer, so 0.4 s written means the 0.15 s clip has been mixed to its
    // end.
    ASSERT_TRUE(PlayFor(*audio, 0.4));
    EXPECT_FALSE(audio->IsPlaying(source));

    audio->Play(source);
    EXPECT_TRUE(audio->IsPlaying(source));
    audio->SetClip(source, SineClip(0.15, 880.0));
    EXPECT_FALSE(audio->IsPlaying(source)) << "a new clip stops the source";

    audio->SetParams(source, 0.5f, 2.0f, false, false);
    audio->Play(source);
    // Destroyed while still playing, with no Stop first.
    audio->DestroySource(source);
    EXPECT_FALSE(audio->IsPlaying(source));
}

TEST_F(OpenAlWaveTest, SourcesBeyondTheDeviceLimitStayConsistentButSilent) {
    // OpenAL Soft gives 256 sources by default; ask for more than any device gives.
    const auto clip = SineClip(0.1);
    std::vector<SourceId> ids;
    for (int i = 0; i < 300; ++i) {
        ids.push_back(audio->CreateSource());
        audio->SetClip(ids.back(), clip);
    }
    std::vector<SourceId> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(log.Lines().size(), 1u) << "one warning when the device runs out, not one per source";

    // The last of the 300 is well past the default limit, so it stands for the sources the device
    // had no room for.
    const SourceId last = ids.back();
    audio->SetParams(last, 1.0f, 1.0f, false, false);
    audio->Play(last);
    EXPECT_TRUE(audio->IsPlaying(last));
    // No PlayFor here: Update alone moves this source's time, and 0.2 s is past its 0.1 s clip.
    audio->Update(0.2);
    EXPECT_FALSE(audio->IsPlaying(last)) << "past the clip's end, as on the device";
}

}  // namespace
}  // namespace gf
