/*
 * Carries out one settings command on a store the caller has opened and will close. Values go to
 * one stream and complaints to the other, so the output of list and get can be piped. A set
 * settles the type first, then parses the whole text, and only then writes, so refused input
 * changes nothing. Set and reset call EndFrame themselves, as no game loop runs here to do it.
 */
#include "app/SettingsTool.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "core/SettingKeys.h"
#include "platform/Format.h"
#include "platform/Settings.h"

namespace gf {

namespace {

enum class KeyType { Unknown, Int, Float };

KeyType TypeOfKey(const std::string& key) {
    const auto known = keys::KnownType(key);
    if (!known) return KeyType::Unknown;
    return *known == StoredValue::Type::Float ? KeyType::Float : KeyType::Int;
}

// Unknown would also read as "an int", so call this only for a key whose type is known.
const char* TypeName(KeyType t) {
    return t == KeyType::Float ? "a float" : "an int";
}

// The whole text as a 32-bit float (strtof: "inf", "nan" and exponents read as C reads them); nothing
// when anything is left over or the value does not fit a float.
std::optional<float> ReadFloat(const std::string& text) {
    // strtof skips leading blanks, and on empty text it stops at the terminator, which would pass
    // the check below as 0.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const float v = std::strtof(text.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) return std::nullopt;
    return v;
}

std::string Show(const StoredValue& v) {
    return v.type == StoredValue::Type::Int ? FormatInt(v.i) : FormatGeneral(v.f);
}

}  // namespace

int RunSettingsCommand(const Options& o, Settings& settings, std::ostream& out, std::ostream& err) {
    switch (o.command) {
        case Command::SettingsList:
            for (const auto& [key, value] : settings.All()) out << key << " = " << Show(value) << '\n';
            return 0;
        case Command::SettingsGet: {
            // A stored 0 is still found and printed; only an absent key gives exit code 1.
            const auto v = settings.Find(o.key);
            if (!v) {
                err << "germfall: " << o.key << " is not set\n";
                return 1;
            }
            out << Show(*v) << '\n';
            return 0;
        }
        case Command::SettingsReset:
            settings.Reset();
            settings.EndFrame();
            return 0;
        case Command::SettingsSet: {
            const KeyType known = TypeOfKey(o.key);
            // A flag outranks the known type, and --int wins if both are given.
            const KeyType type = o.forceInt ? KeyType::Int : o.forceFloat ? KeyType::Float : known;
            // The game reads a known key with one type only; another would read as absent and be
            // overwritten with the default.
            if (known != KeyType::Unknown && type != known) {
                // The types can differ only when a flag was given, so if it was not --int it was
                // --float.
                err << "germfall: " << o.key << " holds " << TypeName(known) << "; "
                    << (o.forceInt ? "--int" : "--float") << " does not fit it\n";
                return 2;
            }
            if (type == KeyType::Unknown) {
                err << "germfall: unknown key " << o.key << "; say --int or --float\n";
                return 2;
            }
            const char* first = o.value.data();
            const char* last = first + o.value.size();
            if (type == KeyType::Int) {
                std::int32_t v = 0;
                // from_chars takes no leading blank or plus sign. "12x" stops before the end, and
                // 2147483648 is out of range; both are refused.
                const auto [p, ec] = std::from_chars(first, last, v);
                if (ec != std::errc() || p != last) {
                    err << "germfall: " << o.value << " is not a 32-bit integer\n";
                    return 2;
                }
                settings.SetInt(o.key, v);
            } else {
                const auto v = ReadFloat(o.value);
                if (!v) {
                    err << "germfall: " << o.value << " is not a number that fits a 32-bit float\n";
                    return 2;
                }
                settings.SetFloat(o.key, *v);
            }
            settings.EndFrame();
            return 0;
        }
        case Command::Play:
            break;
    }
    return 2;
}

}  // namespace gf
