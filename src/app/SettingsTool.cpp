#include "app/SettingsTool.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "core/SettingKeys.h"
#include "platform/FloatChars.h"
#include "platform/Format.h"
#include "platform/Settings.h"

namespace gf {

namespace {

enum class KeyType { Unknown, Int, Float };

KeyType TypeOfKey(const std::string& key) {
    if (keys::IsFloatKey(key)) return KeyType::Float;
    for (const auto k : keys::FixedKeys())
        if (k == key) return KeyType::Int;
    return keys::IsFamilyKey(key) ? KeyType::Int : KeyType::Unknown;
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
            KeyType type = o.forceInt ? KeyType::Int : o.forceFloat ? KeyType::Float : TypeOfKey(o.key);
            if (type == KeyType::Unknown) {
                err << "germfall: unknown key " << o.key << "; say --int or --float\n";
                return 2;
            }
            const char* first = o.value.data();
            const char* last = first + o.value.size();
            if (type == KeyType::Int) {
                std::int32_t v = 0;
                const auto [p, ec] = std::from_chars(first, last, v);
                if (ec != std::errc() || p != last) {
                    err << "germfall: " << o.value << " is not a 32-bit integer\n";
                    return 2;
                }
                settings.SetInt(o.key, v);
            } else {
                float v = 0;
                const auto [p, ec] = ParseChars(first, last, v);
                if (ec != std::errc() || p != last) {
                    err << "germfall: " << o.value << " is not a number\n";
                    return 2;
                }
                settings.SetFloat(o.key, v);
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
