// The recorded-session format, written and read back. One line per frame:
//   f [d SECONDS] [s W H] [m X Y | m =] [b MASK] [w X Y] [t ID X Y PHASE]... [k KEY]... [h KEY]... [q] [l]
//   [g]
// d, s and m appear only when they changed since the previous frame (they start at 1/60 s, 0 0 and 0 0); the
// rest describe this frame alone. "m =" puts the mouse on the first touch, as the pilot's finger does, which
// halves a pilot recording. Numbers are the shortest text that reads back to the same bits.
#include "platform/InputLog.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

#include "platform/FloatChars.h"

namespace gf {

namespace {

// Far beyond any screen or input device; a larger value means the file was not written by us.
constexpr float kMaxCoordinate = 1e7f;
constexpr double kMaxRealStep = 0.25;     // the engine's own clamp of a frame
constexpr std::size_t kMaxPerFrame = 64;  // touches, or keys, in one frame
// NextLine applies this after dropping the line end, so neither "\n" nor a "\r" before it counts.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// Three buttons with three states each: bits 0 to 2 are down, 3 to 5 pressed and 6 to 8 released,
// so valid masks run from 0 to 511.
constexpr int kButtonBits = 9;

// Every key, for reading names back; keep it in step with KeyName.
constexpr std::array<Key, 14> kAllKeys = {Key::Escape, Key::F11,   Key::F12,   Key::Left, Key::Right,
                                          Key::Up,     Key::Down,  Key::W,     Key::A,    Key::S,
                                          Key::D,      Key::Space, Key::Enter, Key::P};

// A switch, so a key added to the enum without a name here draws a -Wswitch warning.
const char* KeyName(Key key) {
    switch (key) {
        case Key::Escape:
            return "Escape";
        case Key::F11:
            return "F11";
        case Key::F12:
            return "F12";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::W:
            return "W";
        case Key::A:
            return "A";
        case Key::S:
            return "S";
        case Key::D:
            return "D";
        case Key::Space:
            return "Space";
        case Key::Enter:
            return "Enter";
        case Key::P:
            return "P";
    }
    // Reached only by a value outside the enum. KeyNamed knows no such name, so a line holding it
    // would be refused on reading.
    return "?";
}

// Compares against KeyName itself, so both directions share one spelling. Names must match
// exactly, including case; a key left out of kAllKeys could be written but not read back.
std::optional<Key> KeyNamed(std::string_view name) {
    for (const Key k : kAllKeys)
        if (name == KeyName(k)) return k;
    return std::nullopt;
}

char PhaseLetter(TouchPoint::Phase p) {
    switch (p) {
        case TouchPoint::Phase::Began:
            return 'B';
        case TouchPoint::Phase::Moved:
            return 'M';
        case TouchPoint::Phase::Stationary:
            return 'S';
        case TouchPoint::Phase::Ended:
            return 'E';
    }
    return '?';
}

// The inverse of PhaseLetter; the two must change together. Taking the whole token means that "BM"
// is refused, not read as its first letter.
std::optional<TouchPoint::Phase> PhaseFor(std::string_view s) {
    if (s == "B") return TouchPoint::Phase::Began;
    if (s == "M") return TouchPoint::Phase::Moved;
    if (s == "S") return TouchPoint::Phase::Stationary;
    if (s == "E") return TouchPoint::Phase::Ended;
    return std::nullopt;
}

// Floating-point values go through ShortestChars, integers through std::to_chars, which ignores
// the locale. The buffer has ample room: a 64-bit integer needs at most 20 characters.
template <class T>
void Append(std::string& out, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        out += ShortestChars(value);
    } else {
        std::array<char, 64> buf{};
        const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
        if (ec == std::errc()) out.append(buf.data(), end);
    }
}

void Append(std::string& out, glm::vec2 v) {
    Append(out, v.x);
    out += ' ';
    Append(out, v.y);
}

// Keys and scene names may hold anything; a token holds no space, control byte or '%'. A lone "%" is the
// empty string.
std::string Escape(std::string_view s) {
    if (s.empty()) return "%";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes.
        // As unsigned values they are copied unchanged, so UTF-8 text stays readable.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '%') {
            out += '%';
            // High digit first: a space, 0x20, becomes "%20" and a percent sign, 0x25, becomes
            // "%25".
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Lower-case digits are accepted too, though Escape writes upper case. -1 marks a character that
// is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view s) {
    // This cannot be confused with a literal percent sign, which Escape writes as "%25".
    if (s == "%") return std::string();
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the token: "%4" has size 2 and is refused at i = 0, while
        // "%41" gives 4 * 16 + 1 = 65, the letter A.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexDigit(s[i + 1]);
        const int lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Accepts a token only if the number fills it completely and fits T, so "12x", an empty token, and
// "-1" for an unsigned type give nullopt.
template <class T>
std::optional<T> Number(std::string_view s) {
    T v{};
    const char* first = s.data();
    const char* last = first + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) {
        r = ParseChars(first, last, v);
    } else {
        r = std::from_chars(first, last, v);
    }
    if (r.ec != std::errc() || r.ptr != last || s.empty()) return std::nullopt;
    return v;
}

std::optional<float> Coordinate(std::string_view s) {
    const auto v = Number<float>(s);
    // The finite test is needed beside the range test, because comparing NaN with the limit is
    // false and would let it through.
    if (!v || !std::isfinite(*v) || std::abs(*v) > kMaxCoordinate) return std::nullopt;
    return v;
}

// Splits at each single space and returns at least one token, even for an empty line, so callers
// may read element 0 unchecked. Two spaces in a row or one at the end yield an empty token, which
// the callers then refuse as an unknown item or a wrong count. The tokens are views into the line
// and copy nothing.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        out.push_back(line.substr(start, end - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return out;
}

// Reads a recording in one pass: Run takes lines from NextLine, handles the header itself and
// hands frame and stored lines to Frame and Stored. Those helpers return false with a numbered
// message in error_, which Run passes to Fail. Position, line number and previous frame carry over
// from line to line, so one parser serves one Run.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    ParsedInputLog Run() {
        InputLog log;
        std::string_view line;
        // NextLine returns false both for empty text and for a broken first line; only the second
        // sets error_.
        if (!NextLine(line)) return Fail(error_.empty() ? "empty file, not a recording" : error_);
        const auto magic = Tokens(line);
        if (magic.size() != 2 || magic[0] != kInputLogMagic) return Fail("not a germfall input recording");
        if (magic[1] != std::to_string(kInputLogVersion))
            return Fail("recording format version " + std::string(magic[1]) + "; this game reads version " +
                        std::to_string(kInputLogVersion));
        // Each flag lets its line in once. A second seed line fails its condition, falls through
        // the chain and ends at the "unknown or repeated" error.
        bool seed = false, scene = false, autoplay = false, ads = false, ended = false;
        while (NextLine(line)) {
            if (ended) return Fail("text after the end line");
            const auto t = Tokens(line);
            const std::string_view what = t[0];
            if (what == "f") {
                // The four required header lines may come in any order, but must be there before
                // the first frame, or before the end line of a recording with no frames.
                if (!seed || !scene || !autoplay || !ads)
                    return Fail("a frame before the seed, scene, autoplay and ads lines");
                if (log.frames.size() >= kMaxInputLogFrames) return Fail("too many frames for a recording");
                RecordedFrame frame;
                if (!Frame(t, frame)) return Fail(error_);
                log.frames.push_back(std::move(frame));
            } else if (what == "end") {
                if (!seed || !scene || !autoplay || !ads)
                    return Fail("the end line before the seed, scene, autoplay and ads lines");
                const auto n = t.size() == 2 ? Number<std::size_t>(t[1]) : std::nullopt;
                if (!n) return Fail("bad end line");
                // Catches whole frame lines lost or added, which would otherwise still parse as a
                // valid file.
                if (*n != log.frames.size())
                    return Fail("the end line counts " + std::string(t[1]) + " frames but the file holds " +
                                std::to_string(log.frames.size()));
                ended = true;
            } else if (!log.frames.empty()) {
                // Once a frame has been read, only "f" and "end" are accepted, so the header
                // cannot change partway through. An unknown word lands here as well.
                return Fail("'" + std::string(what) + "' line among the frames");
            } else if (what == "seed" && !seed) {
                const auto v = t.size() == 2 ? Number<std::uint64_t>(t[1]) : std::nullopt;
                if (!v) return Fail("bad seed line");
                log.header.seed = *v;
                seed = true;
            } else if (what == "scene" && !scene) {
                const auto v = t.size() == 2 ? Unescape(t[1]) : std::nullopt;
                if (!v) return Fail("bad scene line");
                log.header.scene = *v;
                scene = true;
            } else if (what == "ads" && !ads) {
                const auto v = t.size() == 2 ? Unescape(t[1]) : std::nullopt;
                if (!v) return Fail("bad ads line");
                log.header.ads = *v;
                ads = true;
            } else if (what == "autoplay" && !autoplay) {
                if (t.size() != 2 || (t[1] != "0" && t[1] != "1")) return Fail("bad autoplay line");
                log.header.autoplay = t[1] == "1";
                autoplay = true;
            } else if (what == "stored") {
                // Stored lines are optional and may repeat. For a repeated key the last line wins,
                // since Stored overwrites the entry.
                if (!Stored(t, log.header.stored)) return Fail(error_);
            } else {
                return Fail("unknown or repeated line '" + std::string(what) + "'");
            }
        }
        // Must come before the test of ended: the loop also stops on a broken line, and its own
        // message says more than "no end line".
        if (!error_.empty()) return Fail(error_);
        if (!ended)
            return Fail("no end line: the recording is truncated (was the game stopped before it finished?)");
        return {std::move(log), {}};
    }

private:
    // False at the end of the text, or with error_ set for a broken line.
    bool NextLine(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t nl = text_.find('\n', pos_);
        // Counted only once there is a line to read, so empty text leaves the number at 0 and Fail
        // then adds no line prefix.
        ++lineNo_;
        // A line counts only with its newline. Without this rule "f d 0.01", cut from "f d 0.016",
        // would pass as a complete frame with the wrong step.
        if (nl == std::string_view::npos) {
            error_ = LineText("the last line is cut short: the recording is truncated");
            return false;
        }
        line = text_.substr(pos_, nl - pos_);
        pos_ = nl + 1;
        // A recording that went through a Windows editor or a text-mode transfer ends its lines in CRLF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes) {
            error_ = LineText("line too long");
            return false;
        }
        return true;
    }

    std::string LineText(const std::string& what) const {
        return "line " + std::to_string(lineNo_) + ": " + what;
    }

    // Adds the current line number unless the message already has one. The test is the prefix
    // "line ", so a new message passed here must not begin with that word unless it comes from
    // LineText.
    ParsedInputLog Fail(const std::string& what) {
        // Errors from NextLine already carry their line number.
        const bool numbered = what.rfind("line ", 0) == 0 || lineNo_ == 0;
        return {std::nullopt, numbered ? what : LineText(what)};
    }

    // Returns false so that a helper can record the error and leave in one statement.
    bool Bad(const std::string& what) {
        error_ = LineText(what);
        return false;
    }

    bool Stored(const std::vector<std::string_view>& t, StoredMap& stored) {
        // Expects the word itself, key, type and value. An empty key still fills its place,
        // because Escape writes it as "%".
        if (t.size() != 4) return Bad("bad stored line");
        const auto key = Unescape(t[1]);
        if (!key) return Bad("bad stored key");
        if (t[2] == "i") {
            const auto v = Number<std::int32_t>(t[3]);
            if (!v) return Bad("bad stored int");
            stored.insert_or_assign(*key, StoredValue::Int(*v));
        } else if (t[2] == "f") {
            const auto v = Number<float>(t[3]);  // NaN and infinities are values a store can hold
            if (!v) return Bad("bad stored float");
            stored.insert_or_assign(*key, StoredValue::Float(*v));
        } else {
            return Bad("stored type must be i or f");
        }
        return true;
    }

    // Fills f from one line's tokens. The step, screen size and mouse start from the previous
    // frame, and the other fields from their defaults: after "f d 0.02 q", a bare "f" still has a
    // step of 0.02 but no quit. On failure f may be half filled, and the caller drops it.
    bool Frame(const std::vector<std::string_view>& t, RecordedFrame& f) {
        f.realSeconds = previous_.realSeconds;
        f.input.screenSize = previous_.input.screenSize;
        f.input.mouse = previous_.input.mouse;
        unsigned seen = 0;
        bool mouseOnTouch = false;
        // Says whether an item is new on this line and marks it as seen. Each item has a bit of
        // its own; t, k and h have none, because they may repeat.
        const auto once = [&seen](unsigned bit) {
            const bool first = (seen & bit) == 0;
            seen |= bit;
            return first;
        };
        std::size_t i = 1;
        // Must be asked before reading t[i], which could otherwise lie past the last token.
        const auto need = [&](std::size_t n) { return i + n <= t.size(); };
        while (i < t.size()) {
            const std::string_view tag = t[i++];
            if (tag == "d") {
                if (!once(1) || !need(1)) return Bad("bad d");
                const auto v = Number<double>(t[i++]);
                if (!v || !std::isfinite(*v) || *v < 0.0 || *v > kMaxRealStep)
                    return Bad("bad real time step");
                f.realSeconds = *v;
            } else if (tag == "m" && need(1) && t[i] == "=") {
                // This branch stands before the general m one, where "=" would fail as a
                // coordinate. Both use bit 4, so a frame can hold only one form of m.
                if (!once(4)) return Bad("bad m");
                ++i;
                mouseOnTouch = true;
            } else if (tag == "s" || tag == "m" || tag == "w") {
                const unsigned bit = tag == "s" ? 2u : tag == "m" ? 4u : 8u;
                if (!once(bit) || !need(2)) return Bad("bad " + std::string(tag));
                const auto x = Coordinate(t[i]);
                const auto y = Coordinate(t[i + 1]);
                i += 2;
                // The index has already moved past both values, and need(2) made sure that they
                // exist.
                if (!x || !y) return Bad("bad " + std::string(tag) + " coordinates");
                if (tag == "s") {
                    if (*x < 0.0f || *y < 0.0f) return Bad("negative screen size");
                    f.input.screenSize = {*x, *y};
                } else if (tag == "m") {
                    f.input.mouse = {*x, *y};
                } else {
                    f.input.mouseWheel = {*x, *y};
                }
            } else if (tag == "b") {
                if (!once(16) || !need(1)) return Bad("bad b");
                const auto mask = Number<unsigned>(t[i++]);
                if (!mask || *mask >= (1u << kButtonBits)) return Bad("bad button mask");
                // Mask 9 is 1 + 8, bits 0 and 3: the left button is down and was pressed in this
                // frame. Mask 64 is bit 6, the left button released.
                for (int b = 0; b < 3; ++b) {
                    f.input.mouseDown[b] = (*mask >> b) & 1u;
                    f.input.mousePressed[b] = (*mask >> (b + 3)) & 1u;
                    f.input.mouseReleased[b] = (*mask >> (b + 6)) & 1u;
                }
            } else if (tag == "t") {
                // The limit is tested before adding, so the 64th touch is accepted and the 65th
                // refused.
                if (!need(4) || f.input.touches.size() >= kMaxPerFrame) return Bad("bad t");
                TouchPoint p;
                const auto id = Number<std::int64_t>(t[i]);
                const auto x = Coordinate(t[i + 1]);
                const auto y = Coordinate(t[i + 2]);
                const auto phase = PhaseFor(t[i + 3]);
                // Moved on before the checks, which is why the message below finds the phase at i
                // - 1.
                i += 4;
                if (!id || !x || !y) return Bad("bad touch");
                if (!phase) return Bad("bad touch phase '" + std::string(t[i - 1]) + "'");
                p.id = *id;
                p.position = {*x, *y};
                p.phase = *phase;
                f.input.touches.push_back(p);
            } else if (tag == "k" || tag == "h") {
                // Pressed and held keys fill separate lists, and each has the full limit to
                // itself.
                std::vector<Key>& keys = tag == "k" ? f.input.keysPressed : f.input.keysHeld;
                if (!need(1) || keys.size() >= kMaxPerFrame) return Bad("bad " + std::string(tag));
                const auto key = KeyNamed(t[i++]);
                if (!key) return Bad("unknown key '" + std::string(t[i - 1]) + "'");
                keys.push_back(*key);
            } else if (tag == "q") {
                if (!once(32)) return Bad("repeated q");
                f.input.quit = true;
            } else if (tag == "l") {
                if (!once(64)) return Bad("repeated l");
                f.input.focusLost = true;
            } else if (tag == "g") {
                if (!once(128)) return Bad("repeated g");
                f.input.focusGained = true;
            } else {
                return Bad("unknown frame item '" + std::string(tag) + "'");
            }
        }
        // Waits until the whole line is read, because the writer puts m ahead of the touches. In
        // "f m = t 0 5 7 B" the mouse ends up at (5, 7).
        if (mouseOnTouch) {
            if (f.input.touches.empty()) return Bad("m = in a frame without a touch");
            f.input.mouse = f.input.touches.front().position;
        }
        // Stored after "m =" is resolved, so a following frame without m inherits the real
        // position. Failed lines return earlier and leave it untouched.
        previous_ = f;
        return true;
    }

    // A view, so the text must outlive the parser.
    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNo_ = 0;
    std::string error_;
    // Must start with the same values as the writer's previous_, since the first frame omits
    // whatever equals them.
    RecordedFrame previous_;
};

}  // namespace

// Writes the magic line first, as Run demands, then the four required lines and one line for each
// stored value. The text must come before any frame line.
std::string FormatInputLogHeader(const InputLogHeader& header) {
    std::string out(kInputLogMagic);
    out += ' ' + std::to_string(kInputLogVersion) + '\n';
    out += "seed " + std::to_string(header.seed) + '\n';
    out += "scene " + Escape(header.scene) + '\n';
    out += std::string("autoplay ") + (header.autoplay ? "1" : "0") + '\n';
    out += "ads " + Escape(header.ads) + '\n';
    for (const auto& [key, value] : header.stored) {
        // Escaping keeps a key with spaces in one token; otherwise the reader would count more
        // than four and refuse the line.
        out += "stored " + Escape(key);
        if (value.type == StoredValue::Type::Int) {
            out += " i ";
            Append(out, value.i);
        } else {
            out += " f ";
            Append(out, value.f);
        }
        out += '\n';
    }
    return out;
}

// Writes one frame as its difference from the one before and remembers it for the next call. Call
// it once for each frame, in order, and keep each returned line: later lines rely on earlier ones,
// and End reports how many were made.
std::string InputLogWriter::Frame(const RecordedFrame& f) {
    std::string out = "f";
    const InputFrame& in = f.input;
    // Exact comparison is right here: the smallest change must be written, or the replay would
    // drift from the recording.
    if (f.realSeconds != previous_.realSeconds) {
        out += " d ";
        Append(out, f.realSeconds);
    }
    if (in.screenSize != previous_.input.screenSize) {
        out += " s ";
        Append(out, in.screenSize);
    }
    if (in.mouse != previous_.input.mouse) {
        // The short form needs exact equality with the first touch, since that touch's position is
        // what the reader will copy.
        if (!in.touches.empty() && in.mouse == in.touches.front().position) {
            out += " m =";
        } else {
            out += " m ";
            Append(out, in.mouse);
        }
    }
    unsigned mask = 0;
    for (int b = 0; b < 3; ++b) {
        // The shifts match those in Parser::Frame. The right button, b = 1, down and just pressed
        // gives 2 + 16 = 18.
        mask |= static_cast<unsigned>(in.mouseDown[b]) << b;
        mask |= static_cast<unsigned>(in.mousePressed[b]) << (b + 3);
        mask |= static_cast<unsigned>(in.mouseReleased[b]) << (b + 6);
    }
    // Leaving out a zero mask loses nothing, because the reader starts each frame with the buttons
    // up.
    if (mask != 0) {
        out += " b ";
        Append(out, mask);
    }
    if (in.mouseWheel != glm::vec2(0.0f)) {
        out += " w ";
        Append(out, in.mouseWheel);
    }
    // List order is kept: "m =" refers to the first touch, and Input::GetTouch finds touches by
    // index.
    for (const TouchPoint& t : in.touches) {
        out += " t ";
        Append(out, t.id);
        out += ' ';
        Append(out, t.position);
        out += ' ';
        out += PhaseLetter(t.phase);
    }
    for (const Key k : in.keysPressed) out += std::string(" k ") + KeyName(k);
    for (const Key k : in.keysHeld) out += std::string(" h ") + KeyName(k);
    if (in.quit) out += " q";
    if (in.focusLost) out += " l";
    if (in.focusGained) out += " g";
    out += '\n';
    previous_ = f;
    ++frames_;
    return out;
}

// Call after the last frame. The reader takes a missing end line as a truncated recording and
// compares this count with the frames it found.
std::string InputLogWriter::End() const {
    return "end " + std::to_string(frames_) + '\n';
}

ParsedInputLog ParseInputLog(std::string_view text) {
    return Parser(text).Run();
}

// Checks that the path is a regular file of acceptable size before reading it whole into memory,
// then parses it. Failures found here come back as a message that starts with the path, with no
// log.
ParsedInputLog LoadInputLog(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code form reports a failure in ec instead of throwing.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return {std::nullopt, path + ": no such recording"};
    if (!fs::is_regular_file(status)) return {std::nullopt, path + ": not a regular file"};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, path + ": " + ec.message()};
    if (size > kMaxInputLogBytes) return {std::nullopt, path + ": too large for a recording"};
    // Binary mode keeps the bytes as stored; NextLine deals with CRLF itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, path + ": cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {std::nullopt, path + ": cannot be read"};
    ParsedInputLog parsed = ParseInputLog(text);
    if (!parsed.log) parsed.error = path + ": " + parsed.error;
    return parsed;
}

}  // namespace gf
