/*
 * Turns the command line into Options and an outcome that lets the run go on, ends it with a text,
 * or refuses it with code 2. CLI11 splits the arguments, but seed, levels, frames, seconds, window
 * and safe area arrive as text and are read by the stricter helpers here. The order is fixed:
 * parse, take the marks off the values, read the numbers, then check which options go together.
 * The first failure ends the work, and Options may by then be partly filled. The default data
 * directory is chosen here as well.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "app/Version.h"
#include "platform/LocalAdOptions.h"

namespace gf {

namespace {

// "390x844": both sides whole, 16 to 16384 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    // A fourth conversion succeeds only when something follows the height: "390x844" gives 3,
    // "390x844px" gives 4 and is refused.
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    // Checked before the outputs are written, so a refused size leaves the caller's width and
    // height as they were.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// "0,47,0,34": four insets, none negative.
bool ParseSafeArea(const std::string& text, float (&out)[4]) {
    // Read into a local array first, so out changes only when all four insets are good.
    float v[4];
    char rest = 0;
    // As with the window size, the extra %c catches trailing text: "0,47,0,34,5" converts five
    // items, not four.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &rest) != 4) return false;
    for (float f : v)
        if (!(f >= 0.0f && f <= 16384.0f)) return false;  // NaN fails too
    for (int i = 0; i < 4; ++i) out[i] = v[i];
    return true;
}

// A whole number from min to max, written in decimal; anything else (a sign where none fits, a fraction,
// digits past the range) is refused with a reason that names the range, never a guess.
template <class T>
std::optional<T> WholeNumber(const std::string& option, const std::string& text, T min, T max,
                             std::string* error) {
    T v{};
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars skips no spaces, takes no plus sign, and takes a minus only for signed types. So
    // "-1" is no whole number for --seed, but is read and found out of range for --levels.
    const auto [p, ec] = std::from_chars(first, last, v);
    const auto range = std::to_string(min) + " to " + std::to_string(max);
    // The range test on v counts only when the whole text was read; "12x" stops early and falls
    // through to the next message.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && p == last && (v < min || v > max))) {
        *error = option + " " + text + " is out of range (" + range + ")";
        return std::nullopt;
    }
    if (ec != std::errc() || p != last) {
        *error = option + " " + text + " is not a whole number (" + range + ")";
        return std::nullopt;
    }
    return v;
}

// A finite number of seconds, 0 or more; strtod so that "1e3" and "0x10" read as they would elsewhere.
std::optional<double> Seconds(const std::string& option, const std::string& text, std::string* error) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on failure but does not clear it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    const double v = std::strtod(begin, &end);
    // An empty text also ends at '\0', and strtod skips leading spaces by itself, so both need
    // their own test.
    if (text.empty() || *end != '\0' || std::isspace(static_cast<unsigned char>(text.front()))) {
        *error = option + " " + text + " is not a number of seconds";
        return std::nullopt;
    }
    // "1e999" overflows to infinity and "1e-400" underflows with ERANGE; both are refused, as are
    // NaN and negative numbers.
    if (!std::isfinite(v) || errno == ERANGE || v < 0.0) {
        *error = option + " " + text + " must be a finite number of seconds, 0 or more";
        return std::nullopt;
    }
    return v;
}

// CLI11 reads "-inf" and "-nan" as bundled short flags. They are values here (a stored float may hold
// them), so they pass through CLI11 behind a leading space that Unmark takes off again.
bool IsNonFiniteWithSign(const std::string& a) {
    std::string lower;
    for (const char c : a) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "-inf" || lower == "-infinity" || lower == "-nan";
}

std::vector<std::string> ArgumentsAsValues(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1, since argv[0] is the program's name.
    for (int k = 1; k < argc; ++k) {
        std::string a = argv[k];
        if (IsNonFiniteWithSign(a)) a = " " + a;
        args.push_back(std::move(a));
    }
    return args;
}

void Unmark(std::string& s) {
    // Only a space before such a value is removed: " -inf" becomes "-inf", while " 5" keeps its
    // space.
    if (s.size() > 1 && s.front() == ' ' && IsNonFiniteWithSign(s.substr(1))) s.erase(0, 1);
}

}  // namespace

std::string DefaultDataDir() {
#if defined(__EMSCRIPTEN__)
    return "/data";  // the page keeps it in IndexedDB
#endif
    // A variable that is set but empty counts as unset, here and for HOME; with neither, the
    // directory is relative to the current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/germfall";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/germfall";
    return "germfall-data";
}

ParseOutcome ParseCommandLine(int argc, const char* const* argv, Options& o) {
    CLI::App app{"Germfall: drag to aim, hold to fire, clear every virus."};
    app.set_version_flag("--version", std::string("germfall ") + Version());
    app.add_flag("--headless", o.headless,
                 "no window, no audio device, fixed 1/60 s frames, as fast as the CPU allows");
    app.add_option("--data-dir", o.dataDir, "where the stored settings live");
    // Taken as text so that WholeNumber and Seconds decide what is a number and word the refusal.
    // CLI11 keeps references to these strings and fills them during the parse.
    std::string seed, levels, frames, seconds;
    // The option is kept so that its count can later tell a given --seed from an absent one.
    CLI::Option* seedOption = app.add_option(
        "--seed", seed, "seeds every random draw, so a run can be repeated exactly (0 or more)");
    app.add_option("--scene", o.scene, "the first scene to open (default: the first of the list), e.g. FPS");
    app.add_flag("--autoplay", o.autoplay, "the pilot plays");
    CLI::Option* levelsOption =
        app.add_option("--levels", levels, "with --autoplay: stop after N level ends");
    CLI::Option* skill = app.add_option("--pilot-skill", o.pilotSkill,
                                        "with --autoplay: the pilot's skill S, 0 < S <= 1 (default 1); lower "
                                        "aims slower and less accurately");
    CLI::Option* framesOption = app.add_option("--frames", frames, "stop after N frames");
    CLI::Option* secondsOption = app.add_option("--seconds", seconds, "stop after S seconds of game time");
    app.add_option("--report", o.report, "at exit write a JSON report to FILE");
    app.add_option("--screenshot", o.screenshot, "save the last rendered frame as PNG (windowed)");
    app.add_option("--ads", o.ads, "behaviour of the local ad service, e.g. ready=all,result=finished");
    app.add_option("--record", o.record, "write this session's input to FILE");
    app.add_option("--replay", o.replay, "play a recorded session back from FILE");
    std::string window, safeArea;
    app.add_option("--window", window, "the window's size WxH in pixels, e.g. 390x844 (headless too; default 1280x720)");
    app.add_option("--safe-area", safeArea, "screen edges a notch covers, L,T,R,B pixels, e.g. 0,141,0,102");

    // Options such as --data-dir may follow the subcommand.
    app.fallthrough();
    CLI::App* settings = app.add_subcommand("settings", "read and change the stored progress");
    // Exactly one of list, get, set and reset must follow; a bare "settings" is a parse error.
    settings->require_subcommand(1);
    // A callback runs only if its subcommand was given, so without one o.command keeps its initial
    // value.
    settings->add_subcommand("list", "every stored key and value")->callback([&] {
        o.command = Command::SettingsList;
    });
    CLI::App* get = settings->add_subcommand("get", "one stored value");
    get->add_option("KEY", o.key)->required();
    get->callback([&] { o.command = Command::SettingsGet; });
    CLI::App* set = settings->add_subcommand("set", "store a value (int or float, by the key)");
    set->add_option("KEY", o.key)->required();
    set->add_option("VALUE", o.value)->required();
    auto* asInt = set->add_flag("--int", o.forceInt, "store VALUE as an int");
    // Giving both --int and --float is a parse error, so at most one of the two is ever set after
    // a good parse.
    set->add_flag("--float", o.forceFloat, "store VALUE as a float")->excludes(asInt);
    set->callback([&] { o.command = Command::SettingsSet; });
    settings->add_subcommand("reset", "delete every stored value")->callback([&] {
        o.command = Command::SettingsReset;
    });

    // CLI11 reports help and version by exceptions that derive from ParseError, so their handlers
    // must stand before the general one, or a plain --help would end with code 2.
    try {
        std::vector<std::string> args = ArgumentsAsValues(argc, argv);
        // CLI11 takes the arguments last first.
        std::reverse(args.begin(), args.end());
        app.parse(args);
    } catch (const CLI::CallForHelp&) {
        return {false, 0, app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return {false, 0, app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion& v) {
        return {false, 0, v.what()};
    } catch (const CLI::ParseError& e) {
        return {false, 2, std::string("germfall: ") + e.what() + " (see --help)"};
    }
    if (!window.empty() && !ParseWindowSize(window, o.windowWidth, o.windowHeight))
        return {false, 2, "germfall: --window wants WxH, e.g. 390x844 (16 to 16384 pixels a side)"};
    if (!safeArea.empty() && !ParseSafeArea(safeArea, o.safeArea))
        return {false, 2, "germfall: --safe-area wants four insets L,T,R,B in pixels, e.g. 0,141,0,102"};
    // Must come before the numbers are read: "--seconds -inf" arrives here as " -inf", and with
    // the space left on, Seconds would call it no number instead of saying that it must be finite.
    for (std::string* s : {&seed, &levels, &frames, &seconds, &o.dataDir, &o.scene, &o.report, &o.screenshot,
                           &o.ads, &o.record, &o.replay, &o.key, &o.value})
        Unmark(*s);
    std::string error;
    // Captures error by reference, so it returns whichever message the failed helper has just
    // written.
    const auto refuse = [&error] { return ParseOutcome{false, 2, "germfall: " + error}; };
    // Asks whether the option was given, not whether its text is empty, so an empty --seed is
    // refused rather than ignored.
    if (seedOption->count() > 0) {
        const auto v =
            WholeNumber<std::uint64_t>("--seed", seed, 0, std::numeric_limits<std::uint64_t>::max(), &error);
        if (!v) return refuse();
        o.seed = *v;
    }
    if (levelsOption->count() > 0) {
        const auto v = WholeNumber<int>("--levels", levels, 0, std::numeric_limits<int>::max(), &error);
        if (!v) return refuse();
        o.levels = *v;
    }
    if (framesOption->count() > 0) {
        const auto v =
            WholeNumber<long long>("--frames", frames, 0, std::numeric_limits<long long>::max(), &error);
        if (!v) return refuse();
        o.frames = *v;
    }
    if (secondsOption->count() > 0) {
        const auto v = Seconds("--seconds", seconds, &error);
        if (!v) return refuse();
        o.seconds = *v;
    }
    if (!o.ads.empty()) {
        std::vector<std::string> adErrors;
        // Parsed only to collect errors; the result is dropped and o.ads stays text. Only the
        // first error is shown.
        ParseLocalAdOptions(o.ads, &adErrors);
        if (!adErrors.empty()) {
            error = "--ads " + adErrors.front();
            return refuse();
        }
    }
    // Looks at the value, so "--levels 0" passes without --autoplay.
    if (o.levels > 0 && !o.autoplay) return {false, 2, "germfall: --levels needs --autoplay"};
    // Looks at the count instead, so even an explicit "--pilot-skill 1", the default, needs
    // --autoplay.
    if (skill->count() > 0 && !o.autoplay) return {false, 2, "germfall: --pilot-skill needs --autoplay"};
    // Written so that NaN fails too.
    if (!(o.pilotSkill > 0.0 && o.pilotSkill <= 1.0))
        return {false, 2, "germfall: --pilot-skill must be above 0 and at most 1"};
    // InputSession uses the engine's single input hook for either one, so a replay's hook would
    // replace the recorder's.
    if (!o.record.empty() && !o.replay.empty())
        return {false, 2, "germfall: --record and --replay exclude each other"};
    // The recording holds the pilot's finger already; a second pilot would play on top of it.
    if (o.autoplay && !o.replay.empty())
        return {false, 2, "germfall: --autoplay and --replay exclude each other"};
    return {};
}

}  // namespace gf
