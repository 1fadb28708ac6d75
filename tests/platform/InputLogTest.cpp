// The recorded-session format: exact round trips, and clear errors for anything else.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/InputLog.h"
#include "platform/InputRecorder.h"

namespace gf {
namespace {

// Writes sample recordings as text, parses them and compares every field, then checks that altered
// text is handled properly. The sample header and frames hold values that are hard to carry
// through text, and Write joins them into one recording. That same text is then given other line
// endings, cut at every length and damaged at random. A table of small handwritten recordings ties
// each kind of mistake to its message and line number. The last test leaves text aside and feeds
// the sample frames straight to the replayer.
InputLogHeader SampleHeader() {
    InputLogHeader h;
    // The largest 64-bit unsigned value, 2^64 - 1, which would not survive a detour through a
    // signed integer or a double.
    h.seed = 18446744073709551615ull;
    // A space and a percent sign both have a meaning in the format, as separator and as escape, so
    // the name returns intact only if they are escaped.
    h.scene = "Two words%";
    h.autoplay = true;
    h.ads = "ready=none,result=skipped";
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    h.stored.insert_or_assign("LevelNo", StoredValue::Int(-2147483647 - 1));
    h.stored.insert_or_assign("Sensitivity", StoredValue::Float(std::numeric_limits<float>::quiet_NaN()));
    // A raw line break in a key would split its line in two, and negative zero has a sign that a
    // plain comparison can't see.
    h.stored.insert_or_assign("odd key\n", StoredValue::Float(-0.0f));
    h.stored.insert_or_assign("", StoredValue::Int(7));
    return h;
}

// Five frames that follow on from each other. Some values repeat from one frame to the next and
// others change, so the test covers both carrying a value over and replacing it. Reordering the
// frames changes what is tested, and the replayer test relies on the contents of frames 1 to 3.
std::vector<RecordedFrame> SampleFrames() {
    std::vector<RecordedFrame> frames(5);
    frames[0].input.screenSize = {1280, 720};
    frames[1].realSeconds = 0.0123456789;
    frames[1].input.screenSize = {1280, 720};
    frames[1].input.mouse = {640.1f, 1.0f / 3.0f};
    // The first touch is exactly where the mouse is, the situation that "m =" in Valid stands for;
    // in frame 3 the mouse matches no touch. The second id lies outside the 32-bit range.
    frames[1].input.touches = {{0, {640.1f, 1.0f / 3.0f}, TouchPoint::Phase::Began},
                               {-9000000000LL, {-1e-7f, 1e6f}, TouchPoint::Phase::Stationary}};
    frames[1].input.mouseDown[0] = true;
    frames[1].input.mousePressed[0] = true;
    frames[1].input.mouseReleased[2] = true;
    frames[1].input.mouseWheel = {0.0f, -1.5f};
    frames[2].realSeconds = 0.0123456789;
    frames[2].input.screenSize = {800, 600};
    frames[2].input.mouse = {3, 4};
    frames[2].input.keysPressed = {Key::F12, Key::Escape};
    // Key lists are compared as vectors, so this order must come back as it is. F12 is both
    // pressed and held, and the two lists must stay separate.
    frames[2].input.keysHeld = {Key::F12, Key::W, Key::Enter, Key::P};
    frames[2].input.quit = true;
    frames[2].input.focusLost = true;
    frames[2].input.focusGained = true;
    frames[3].realSeconds = 0.25;
    frames[3].input.screenSize = {800, 600};
    frames[3].input.mouse = {3, 4};
    frames[3].input.touches = {{5, {1, 2}, TouchPoint::Phase::Ended}, {6, {2, 1}, TouchPoint::Phase::Moved}};
    // Sets no screen size or mouse position, so both go from the previous frame's values back to
    // their defaults.
    frames[4].realSeconds = 0.0;
    // Holds every key numbered from 0 to P. A key added to the enum after P would not be covered
    // until this bound moves.
    for (int k = 0; k <= static_cast<int>(Key::P); ++k)
        frames[4].input.keysHeld.push_back(static_cast<Key>(k));
    return frames;
}

// The header must come first and the end line last, since the end line carries the frame count.
// One writer serves all frames because it remembers the previous one and leaves out what has not
// changed.
std::string Write(const InputLogHeader& header, const std::vector<RecordedFrame>& frames) {
    InputLogWriter writer;
    std::string text = FormatInputLogHeader(header);
    for (const RecordedFrame& f : frames) text += writer.Frame(f);
    return text + writer.End();
}

// Compares without tolerance, as the text must give back the very same numbers. The trace adds the
// frame number to each failure message. The touch counts are asserted before the loop that indexes
// both lists; a mismatch there ends this helper, not the test.
void ExpectSameFrame(const RecordedFrame& a, const RecordedFrame& b, std::size_t i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(a.realSeconds, b.realSeconds);
    EXPECT_EQ(a.input.screenSize, b.input.screenSize);
    EXPECT_EQ(a.input.mouse, b.input.mouse);
    EXPECT_EQ(a.input.mouseWheel, b.input.mouseWheel);
    // Three buttons with three states each make nine bits, which is why the table of mistakes
    // below refuses a button mask of 512, the first value past them.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.input.mouseDown[k], b.input.mouseDown[k]);
        EXPECT_EQ(a.input.mousePressed[k], b.input.mousePressed[k]);
        EXPECT_EQ(a.input.mouseReleased[k], b.input.mouseReleased[k]);
    }
    ASSERT_EQ(a.input.touches.size(), b.input.touches.size());
    for (std::size_t t = 0; t < a.input.touches.size(); ++t) {
        EXPECT_EQ(a.input.touches[t].id, b.input.touches[t].id);
        EXPECT_EQ(a.input.touches[t].position, b.input.touches[t].position);
        EXPECT_EQ(a.input.touches[t].phase, b.input.touches[t].phase);
    }
    EXPECT_EQ(a.input.keysPressed, b.input.keysPressed);
    EXPECT_EQ(a.input.keysHeld, b.input.keysHeld);
    EXPECT_EQ(a.input.quit, b.input.quit);
    EXPECT_EQ(a.input.focusLost, b.input.focusLost);
    EXPECT_EQ(a.input.focusGained, b.input.focusGained);
}

TEST(InputLogTest, EveryFieldReadsBackBitForBit) {
    const InputLogHeader header = SampleHeader();
    const std::vector<RecordedFrame> frames = SampleFrames();
    const ParsedInputLog parsed = ParseInputLog(Write(header, frames));
    ASSERT_TRUE(parsed.log) << parsed.error;
    const InputLogHeader& h = parsed.log->header;
    EXPECT_EQ(h.seed, header.seed);
    EXPECT_EQ(h.scene, header.scene);
    EXPECT_EQ(h.autoplay, header.autoplay);
    EXPECT_EQ(h.ads, header.ads);
    ASSERT_EQ(h.stored.size(), header.stored.size());
    EXPECT_EQ(h.stored.at("LevelNo").i, -2147483647 - 1);
    // NaN is unequal to itself, so it can't be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(h.stored.at("Sensitivity").f));
    // -0.0 equals 0.0, so only the sign bit shows whether the minus survived.
    EXPECT_TRUE(std::signbit(h.stored.at("odd key\n").f));
    EXPECT_EQ(h.stored.at("").i, 7);
    ASSERT_EQ(parsed.log->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) ExpectSameFrame(parsed.log->frames[i], frames[i], i);
}

// A recording that passed through a Windows editor or a text-mode copy: the same session, line for line.
TEST(InputLogTest, CrlfLineEndingsReadAsTheSameRecording) {
    const std::vector<RecordedFrame> frames = SampleFrames();
    const std::string lf = Write(SampleHeader(), frames);
    std::string crlf;
    // Every line feed gets a carriage return before it, and all other characters pass through
    // unchanged.
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const ParsedInputLog parsed = ParseInputLog(crlf);
    ASSERT_TRUE(parsed.log) << parsed.error;
    EXPECT_EQ(parsed.log->header.scene, SampleHeader().scene);
    EXPECT_EQ(parsed.log->header.stored.size(), SampleHeader().stored.size());
    ASSERT_EQ(parsed.log->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) ExpectSameFrame(parsed.log->frames[i], frames[i], i);
}

TEST(InputLogTest, AnIdleFrameCostsTwoBytes) {
    InputLogWriter writer;
    RecordedFrame f;
    f.input.screenSize = {1280, 720};
    // Called for its effect on the writer: the first frame has to state the screen size. The same
    // frame again then has nothing new to say and shrinks to the letter f and a line break.
    writer.Frame(f);
    EXPECT_EQ(writer.Frame(f), "f\n");
}

std::string Valid() {
    return "germfall-input 1\nseed 3\nscene FPS\nautoplay 1\nads %\nf s 1280 720\nf m = t 0 1 2 B\nend 2\n";
}

TEST(InputLogTest, MalformedRecordingsAreRefusedWithTheirLine) {
    const struct {
        const char* name;
        std::string text;
        const char* error;  // part of the message
    } cases[] = {
        {"empty", "", "empty file"},
        {"other file", "hello world\n", "line 1: not a germfall input recording"},
        {"newer version", "germfall-input 2\n", "line 1: recording format version 2"},
        {"no end line", "germfall-input 1\nseed 3\nscene FPS\nautoplay 1\nads %\nf\n", "truncated"},
        {"cut mid-line", "germfall-input 1\nseed 3\nscene FPS\nautoplay 1\nads %\nf m 1",
         "line 6: the last line is cut short"},
        {"count mismatch", "germfall-input 1\nseed 3\nscene FPS\nautoplay 1\nads %\nf\nend 2\n",
         "line 7: the end line counts 2"},
        {"text after end", Valid() + "f\n", "line 9: text after the end line"},
        {"frame before header", "germfall-input 1\nseed 3\nf\n", "line 3: a frame before"},
        {"seed twice", "germfall-input 1\nseed 3\nseed 4\n", "line 3: unknown or repeated line 'seed'"},
        {"negative seed", "germfall-input 1\nseed -3\n", "line 2: bad seed"},
        {"seed too large", "germfall-input 1\nseed 18446744073709551616\n", "line 2: bad seed"},
        {"bad escape", "germfall-input 1\nseed 3\nscene F%G1\n", "line 3: bad scene"},
        {"escape cut short", "germfall-input 1\nseed 3\nscene F%4\n", "line 3: bad scene"},
        {"stored int too large", "germfall-input 1\nstored LevelNo i 2147483648\n", "line 2: bad stored int"},
        {"stored type", "germfall-input 1\nstored LevelNo x 1\n", "line 2: stored type"},
        {"header among frames", "germfall-input 1\nseed 3\nscene FPS\nautoplay 0\nads %\nf\nseed 3\n",
         "line 7: 'seed' line among"},
        {"nan position", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf m nan 1\nend 1\n",
         "line 6: bad m"},
        {"huge position", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf t 0 1e30 1 B\nend 1\n",
         "line 6: bad touch"},
        {"touch phase", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf t 0 1 1 X\nend 1\n",
         "line 6: bad touch phase 'X'"},
        {"touch cut short", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf t 0 1\nend 1\n",
         "line 6: bad t"},
        {"long step", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf d 0.5\nend 1\n",
         "line 6: bad real time step"},
        {"negative step", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf d -0.01\nend 1\n",
         "line 6: bad real time step"},
        {"button mask", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf b 512\nend 1\n",
         "line 6: bad button mask"},
        {"unknown key", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf k F13\nend 1\n",
         "line 6: unknown key 'F13'"},
        {"mouse on no touch", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf m =\nend 1\n",
         "line 6: m = in a frame"},
        {"repeated item", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf q q\nend 1\n",
         "line 6: repeated q"},
        {"double space", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf  q\nend 1\n",
         "line 6: unknown frame item ''"},
        {"negative screen", "germfall-input 1\nseed 3\nscene %\nautoplay 0\nads %\nf s -1 5\nend 1\n",
         "line 6: negative screen"},
    };
    for (const auto& c : cases) {
        const ParsedInputLog parsed = ParseInputLog(c.text);
        EXPECT_FALSE(parsed.log) << c.name;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.name << ": " << parsed.error;
        // The message must stay on one line, even when it quotes part of the input.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.name;
    }
    // Shows that the base text is accepted by itself, so the case that appends a line to it fails
    // because of that line alone.
    EXPECT_TRUE(ParseInputLog(Valid()).log) << ParseInputLog(Valid()).error;
}

TEST(InputLogTest, EveryCutOfARecordingIsRefused) {
    const std::string text = Write(SampleHeader(), SampleFrames());
    // Runs from the empty text to the one that lacks only its last character. That last cut still
    // shows the complete end line, so the closing line break must be required too. The full text
    // is left out, since it is valid.
    for (std::size_t n = 0; n < text.size(); ++n) {
        const ParsedInputLog parsed = ParseInputLog(std::string_view(text).substr(0, n));
        EXPECT_FALSE(parsed.log) << "cut at " << n;
        EXPECT_FALSE(parsed.error.empty()) << "cut at " << n;
    }
}

TEST(InputLogTest, DamagedBytesNeverGoUnnoticedOrUndefined) {
    // Under the sanitizers this is the parser's fuzz run: any change either parses to a recording or is
    // refused with a reason, and nothing reads out of bounds.
    const std::string text = Write(SampleHeader(), SampleFrames());
    // The standard fixes the output of this generator, and the remainders below use it directly,
    // so the damage is the same on every platform.
    std::mt19937 rng(12345);
    // Mostly characters the format itself uses, so that a damaged line often still looks plausible
    // and gets past the parser's first checks.
    const std::string alphabet = "f tmbsdkhqlge=%0123456789.-+ \nE9xnai";
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % damaged.size();
            switch (rng() % 3) {
                case 0:
                    damaged[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    // Removes one to eight characters, or fewer when the text ends sooner.
                    damaged.erase(at, 1 + rng() % 8);
                    break;
                default:
                    damaged.insert(at, 1, static_cast<char>(rng() % 256));
                    break;
            }
            // An erase can remove everything, and the next edit would then take a remainder by a
            // size of zero.
            if (damaged.empty()) damaged = "x";
        }
        const ParsedInputLog parsed = ParseInputLog(damaged);
        if (!parsed.log) {
            EXPECT_FALSE(parsed.error.empty());
        }
    }
}

// Next overwrites the caller's live input and time step with the next recorded frame. The first
// call plays frame 0, so the values checked after the second call are those of frame 1. Live input
// has a say in one thing: a quit request.
TEST(InputLogTest, ReplayerHandsOutTheFramesThenStops) {
    InputLog log;
    log.frames = SampleFrames();
    InputReplayer replayer(std::move(log));
    InputFrame live;
    live.mouse = {99, 99};
    double real = 1.0 / 60.0;
    replayer.Next(live, real);
    replayer.Next(live, real);
    EXPECT_EQ(live.mouse, glm::vec2(640.1f, 1.0f / 3.0f));
    EXPECT_EQ(real, 0.0123456789);
    replayer.Next(live, real);
    EXPECT_TRUE(live.quit);  // recorded
    InputFrame closing;
    closing.quit = true;  // the window was closed during the replay
    replayer.Next(closing, real);
    // Frame 3 records no quit, so this one survived from the live input, while the touches were
    // replaced by the two recorded ones.
    EXPECT_TRUE(closing.quit);
    EXPECT_EQ(closing.touches.size(), 2u);
    // Plays the fifth and last frame, after which the replayer is done.
    replayer.Next(live, real);
    EXPECT_TRUE(replayer.done());
    InputFrame after;
    after.mouse = {7, 7};
    // With no frames left, the live input passes through untouched, and the count of played frames
    // stays at 5.
    replayer.Next(after, real);
    EXPECT_EQ(after.mouse, glm::vec2(7, 7));
    EXPECT_EQ(replayer.framesPlayed(), 5u);
}

}  // namespace
}  // namespace gf
