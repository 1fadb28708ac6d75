// A stored level past what the game counts exactly: played as the last level it does, the stored value kept.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "content/tuning/LevelLimit.h"
#include "core/SettingKeys.h"
#include "core/StoredLevel.h"
#include "platform/Settings.h"

namespace gf {
namespace {

TEST(StoredLevelTest, ALevelPastTheCountableOnesIsPlayedAsTheLastOneAndKeptAside) {
    const std::int32_t max = tuning::MaxLevelNo();
    const struct {
        const char* name;
        std::optional<std::int32_t> stored;
        std::int32_t played;
        bool setAside;
    } cases[] = {
        {"nothing stored", std::nullopt, 0, false},
        {"the first level", 0, 0, false},
        {"a negative level, left to its readers", -5, -5, false},
        {"the last countable level", max, max, false},
        {"one past it", max + 1, max, true},
        {"the largest int", std::numeric_limits<std::int32_t>::max(), max, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        log.SetEcho(false);
        StoredMap initial;
        if (c.stored) initial.emplace(std::string(keys::LevelNo), StoredValue::Int(*c.stored));
        auto owned = std::make_unique<MemorySettingsStore>(initial);
        MemorySettingsStore& store = *owned;
        Settings settings(std::move(owned), &log);
        EXPECT_EQ(KeepStoredLevelPlayable(settings, log, max), c.setAside);
        settings.EndFrame();
        EXPECT_EQ(settings.GetInt(keys::LevelNo), c.played);
        EXPECT_EQ(store.Aside().size(), c.setAside ? 1u : 0u);
        EXPECT_EQ(log.Lines().size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            EXPECT_EQ(store.Data().at(std::string(keys::LevelNo)), StoredValue::Int(max));
            EXPECT_NE(log.Lines().front().text.find(std::to_string(*c.stored)), std::string::npos);
        }
        // The next start finds nothing to do: the warning is not repeated, nothing more goes aside.
        EXPECT_FALSE(KeepStoredLevelPlayable(settings, log, max));
        settings.EndFrame();
        EXPECT_EQ(settings.GetInt(keys::LevelNo), c.played);
        EXPECT_EQ(store.Aside().size(), c.setAside ? 1u : 0u);
        EXPECT_EQ(log.Lines().size(), c.setAside ? 1u : 0u);
    }
}

// At the last countable level every number the level can reach fits the game's 32-bit counters, and one
// level further some do not: the limit is the largest, not merely a safe one.
TEST(StoredLevelTest, TheLastCountableLevelIsExactAndTheNextOneIsNot) {
    const std::int64_t max = tuning::MaxLevelNo();
    const std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(max, 1000) << "far too low a limit for a game that is meant to go on";
    EXPECT_TRUE(tuning::LevelCountsExactly(max));
    EXPECT_FALSE(tuning::LevelCountsExactly(max + 1));
    // The largest number a virus is drawn with, times the level factor, as the virus computes it.
    EXPECT_LT((tuning::kVirusKinds[tuning::kBig].maxNumber - 1) * (max + 1), int32Max);
    EXPECT_LE(tuning::StartAmmo(max), int32Max);
}

}  // namespace
}  // namespace gf
