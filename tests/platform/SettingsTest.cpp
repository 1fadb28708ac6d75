// The stored-settings front over the in-memory store: reads, types, per-frame commits, failures, reset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/Settings.h"

namespace gf {
namespace {

// Lends the fixture's store to a Settings, so what reached the store can be checked after Settings is gone.
class BorrowedStore final : public SettingsStore {
public:
    // Runs Settings against an in-memory store that the test can fill, make fail and inspect. Each
    // Settings owns a thin adapter that forwards to a store the test keeps, so both sides of a
    // write stay visible. Reads see a write at once, while the store sees it at EndFrame, Close or
    // destruction. What a store should hold at the start must be committed before the Settings is
    // built, as it is loaded then. Warnings are checked through the shared log.
    explicit BorrowedStore(MemorySettingsStore& target) : target_(target) {}
    StoredMap LoadAll() override { return target_.LoadAll(); }
    bool Commit(std::span<const std::pair<std::string, StoredValue>> writes) override {
        return target_.Commit(writes);
    }
    bool Clear() override { return target_.Clear(); }
    bool SetAside(std::string_view key, std::string_view reason) override {
        return target_.SetAside(key, reason);
    }
    void Close() override { target_.Close(); }
    std::string LastError() const override { return target_.LastError(); }

private:
    // Not owned. The target must outlive the Settings, whose destruction still commits and closes
    // through this reference.
    MemorySettingsStore& target_;
};

class SettingsTest : public ::testing::Test {
protected:
    // With echo off the log still records its lines, which the tests read through Count and Lines.
    SettingsTest() { log.SetEcho(false); }

    std::unique_ptr<Settings> Make() {
        return std::make_unique<Settings>(std::make_unique<BorrowedStore>(store), &log);
    }

    Log log;
    MemorySettingsStore store;
};

TEST_F(SettingsTest, AbsentKeysReadAsTheCallersDefault) {
    const auto settings = Make();
    EXPECT_EQ(settings->GetInt("LevelNo"), 0);
    EXPECT_EQ(settings->GetInt("Damage", 1), 1);
    EXPECT_EQ(settings->GetFloat("Sensitivity", 5.0f), 5.0f);
    // Reading with a default stores nothing: the key is still absent after the GetInt above.
    EXPECT_FALSE(settings->Find("LevelNo").has_value());
}

TEST_F(SettingsTest, EachKeyHoldsOneTypeAndTheLastWriteDecidesIt) {
    const auto settings = Make();
    settings->SetInt("K", 3);
    EXPECT_EQ(settings->GetInt("K"), 3);
    // A read of the other type does not convert, even where 3 would be exact as a float; it gives
    // the caller's default, as for an absent key.
    EXPECT_EQ(settings->GetFloat("K", 9.5f), 9.5f);

    settings->SetFloat("K", 2.25f);
    EXPECT_EQ(settings->GetFloat("K", 0.0f), 2.25f);
    EXPECT_EQ(settings->GetInt("K", -7), -7);

    settings->EndFrame();
    EXPECT_EQ(store.Data().at("K"), StoredValue::Float(2.25f));

    settings->SetInt("K", 4);
    settings->EndFrame();
    EXPECT_EQ(store.Data().at("K"), StoredValue::Int(4));
    EXPECT_EQ(settings->GetFloat("K", 1.0f), 1.0f);
}

TEST_F(SettingsTest, LoadsWhatTheStoreHeldAtConstruction) {
    store.Commit(std::vector<std::pair<std::string, StoredValue>>{{"LevelNo", StoredValue::Int(12)},
                                                                  {"Sensitivity", StoredValue::Float(7.5f)}});
    const auto settings = Make();
    EXPECT_EQ(settings->GetInt("LevelNo"), 12);
    EXPECT_EQ(settings->GetFloat("Sensitivity", 5.0f), 7.5f);
}

TEST_F(SettingsTest, WritesReachTheStoreOnlyAtEndFrameAsOneCoalescedCommit) {
    const auto settings = Make();
    for (int n = 1; n <= 100; ++n) settings->SetInt("TotallCoins", n);
    settings->SetInt("HighScore", 40);
    EXPECT_EQ(settings->GetInt("TotallCoins"), 100);
    EXPECT_EQ(store.CommitCount(), 0);
    EXPECT_TRUE(store.Data().empty());
    // Counts keys, not writes: 101 calls leave two entries, and TotallCoins keeps only its last
    // value.
    EXPECT_EQ(settings->PendingCount(), 2u);

    settings->EndFrame();
    EXPECT_EQ(store.CommitCount(), 1);
    EXPECT_EQ(store.LastCommitSize(), 2u);
    EXPECT_EQ(store.Data().at("TotallCoins"), StoredValue::Int(100));
    EXPECT_EQ(store.Data().at("HighScore"), StoredValue::Int(40));

    // A frame without writes commits nothing; the next write is queued afresh.
    settings->EndFrame();
    EXPECT_EQ(store.CommitCount(), 1);
    settings->SetInt("TotallCoins", 5);
    settings->EndFrame();
    EXPECT_EQ(store.CommitCount(), 2);
    // HighScore is not sent again, since a commit that succeeded emptied the queue.
    EXPECT_EQ(store.LastCommitSize(), 1u);
    EXPECT_EQ(store.Data().at("TotallCoins"), StoredValue::Int(5));
}

TEST_F(SettingsTest, FailedCommitWarnsOnceAndIsRetriedUntilItLands) {
    const auto settings = Make();
    store.SetFailing(true);
    settings->SetInt("LevelNo", 1);
    settings->EndFrame();
    // Replaces the value still waiting from the failed frame, so the later retry stores 2 and the
    // 1 never reaches the store.
    settings->SetInt("LevelNo", 2);
    settings->SetInt("Stuck", 1);
    settings->EndFrame();
    settings->EndFrame();

    // Three frames have failed by now, but the warning is given only for the first of an unbroken
    // run of failures.
    EXPECT_EQ(log.Count("could not store the settings; will retry every frame"), 1);
    EXPECT_EQ(settings->GetInt("LevelNo"), 2);
    EXPECT_TRUE(store.Data().empty());

    store.SetFailing(false);
    // No write precedes this frame; the queue left by the failed ones is enough to cause a commit.
    settings->EndFrame();
    EXPECT_EQ(store.Data().at("LevelNo"), StoredValue::Int(2));
    EXPECT_EQ(store.Data().at("Stuck"), StoredValue::Int(1));
    EXPECT_EQ(settings->PendingCount(), 0u);

    // A later failure warns again.
    store.SetFailing(true);
    settings->SetInt("LevelNo", 3);
    settings->EndFrame();
    EXPECT_EQ(log.Count("could not store the settings; will retry every frame"), 2);
}

TEST_F(SettingsTest, ResetClearsMemoryStoreAndUncommittedWrites) {
    store.Commit(std::vector<std::pair<std::string, StoredValue>>{{"LevelNo", StoredValue::Int(9)}});
    const auto settings = Make();
    settings->SetInt("GunNo", 2);
    settings->Reset();
    EXPECT_EQ(settings->GetInt("LevelNo", -1), -1);
    EXPECT_EQ(settings->GetInt("GunNo", -1), -1);
    EXPECT_TRUE(settings->All().empty());

    settings->SetInt("Theme", 4);
    settings->EndFrame();
    // A single entry shows both halves of the reset: LevelNo is gone from the store, and the
    // queued GunNo was dropped rather than sent along with Theme.
    ASSERT_EQ(store.Data().size(), 1u);
    EXPECT_EQ(store.Data().at("Theme"), StoredValue::Int(4));
}

TEST_F(SettingsTest, FailedResetWarns) {
    const auto settings = Make();
    store.SetFailing(true);
    settings->Reset();
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
}

TEST_F(SettingsTest, AllIsSortedByKey) {
    const auto settings = Make();
    // Written as b, a, c, so that insertion order cannot pass for sorted order.
    settings->SetInt("b", 2);
    settings->SetFloat("a", 1.5f);
    settings->SetInt("c", 3);
    const auto all = settings->All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first, "a");
    EXPECT_EQ(all[0].second, StoredValue::Float(1.5f));
    EXPECT_EQ(all[1].first, "b");
    EXPECT_EQ(all[2].first, "c");
}

TEST_F(SettingsTest, CloseAndDestructionCommitPendingWritesAndCloseTheStore) {
    auto settings = Make();
    settings->SetInt("LevelNo", 5);
    // There was no EndFrame, so the pending write can only reach the store through Close.
    settings->Close();
    EXPECT_EQ(store.Data().at("LevelNo"), StoredValue::Int(5));
    EXPECT_TRUE(store.Closed());

    // Declared outside the block because the destructor of the Settings inside it commits to this
    // store and closes it.
    MemorySettingsStore second;
    {
        Settings scoped(std::make_unique<BorrowedStore>(second), &log);
        scoped.SetInt("HighScore", 77);
    }
    EXPECT_EQ(second.Data().at("HighScore"), StoredValue::Int(77));
    EXPECT_TRUE(second.Closed());
}

TEST_F(SettingsTest, AFailedLastSaveNamesWhatWasLostAndKeepsWhatWasStored) {
    auto settings = Make();
    settings->SetInt("LevelNo", 4);
    settings->EndFrame();
    EXPECT_FALSE(settings->SavesFailing());
    store.SetFailing(true);
    settings->SetInt("LevelNo", 5);
    settings->SetInt("TotallCoins", 90);
    settings->SetFloat("Sensitivity", 2.0f);
    settings->EndFrame();
    EXPECT_TRUE(settings->SavesFailing());

    EXPECT_FALSE(settings->Close());
    EXPECT_FALSE(settings->Close()) << "a second Close forgets the failure";
    // The keys are listed in sorted order, not in the order written (LevelNo, TotallCoins,
    // Sensitivity), and the brackets hold the store's own last error.
    EXPECT_EQ(settings->UnsavedReport(),
              "the last progress could not be saved: LevelNo, Sensitivity and TotallCoins were not stored "
              "(the store is failing (test)); what was saved before is kept");
    EXPECT_EQ(store.Data().at("LevelNo"), StoredValue::Int(4));
    EXPECT_EQ(store.Data().count("TotallCoins"), 0u);

    MemorySettingsStore fine;
    Settings clean(std::make_unique<BorrowedStore>(fine), &log);
    clean.SetInt("LevelNo", 1);
    EXPECT_TRUE(clean.Close());
    EXPECT_EQ(clean.UnsavedReport(), "");
}

// A known key stored with the other type: the same number when it is exact there, else kept out of the
// game's way in the store's aside list, so a default written later cannot replace it unseen.
TEST_F(SettingsTest, AKnownKeyOfTheOtherTypeIsConvertedWhenExactElseSetAside) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::string key;
        // The range cases sit on exact limits: a float holds -2147483648, the lowest int, while
        // 2147483648 is one past the highest. 16777217 is 2^24 + 1, the first positive whole
        // number a float cannot hold, so converting it would change the number.
        StoredValue stored;
        std::optional<StoredValue> read;  // what the game reads; nothing: absent, so its default
        // Also decides where the value must end up: true means the aside list, false means among
        // the stored values.
        bool warned;
    } cases[] = {
        {"a whole float for an int key", "LevelNo", StoredValue::Float(8.0f), StoredValue::Int(8), false},
        {"negative zero", "GunNo", StoredValue::Float(-0.0f), StoredValue::Int(0), false},
        {"the int range's low end", "CurrScore", StoredValue::Float(-2147483648.0f),
         StoredValue::Int(-2147483647 - 1), false},
        {"a fraction", "LevelNo", StoredValue::Float(8.5f), std::nullopt, true},
        {"past the int range", "TotallCoins", StoredValue::Float(2147483648.0f), std::nullopt, true},
        {"NaN", "Theme", StoredValue::Float(nan), std::nullopt, true},
        {"infinity", "HighScore", StoredValue::Float(std::numeric_limits<float>::infinity()), std::nullopt,
         true},
        {"an int for the float key", "Sensitivity", StoredValue::Int(7), StoredValue::Float(7.0f), false},
        {"an int no float holds", "Sensitivity", StoredValue::Int(16777217), std::nullopt, true},
        {"a family key", "Gun3Damage", StoredValue::Float(2.0f), StoredValue::Int(2), false},
        {"an unknown key keeps its type", "Mystery", StoredValue::Float(1.5f), StoredValue::Float(1.5f),
         false},
    };
    // Tells Settings which type a key should have. No type means the key is unknown and stays as
    // stored, so Mystery keeps its 1.5, while Gun3Damage falls through to Int and its 2.0 becomes
    // 2.
    const KeyTypeOf typeOf = [](std::string_view key) -> std::optional<StoredValue::Type> {
        if (key == "Sensitivity") return StoredValue::Type::Float;
        if (key == "Mystery") return std::nullopt;
        return StoredValue::Type::Int;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        MemorySettingsStore backing(StoredMap{{c.key, c.stored}, {"Stuck", StoredValue::Int(3)}});
        Settings settings(std::make_unique<BorrowedStore>(backing), &log, typeOf);
        EXPECT_EQ(settings.Find(c.key), c.read);
        EXPECT_EQ(settings.GetInt("Stuck"), 3) << "the other values are untouched";
        // True only where type and bits are unchanged. Float 8.0 read as Int 8 is not as stored,
        // so it must log one line, though not a warning; an absent value logs one line that is a
        // warning.
        const bool asStored = c.read && *c.read == c.stored;
        EXPECT_EQ(log.Lines().size(), asStored ? 0u : 1u) << "one line for each value not used as stored";
        const bool warned = !log.Lines().empty() && log.Lines().front().level == LogLevel::Warning;
        EXPECT_EQ(warned, c.warned);
        // The store is inspected after a full frame, by which time a converted value must have
        // been written back and one set aside must not have returned.
        settings.EndFrame();
        if (c.warned) {
            // Out of the stored values, but kept; the game's next write of the key does not replace it.
            ASSERT_EQ(backing.Aside().size(), 1u);
            EXPECT_EQ(backing.Aside().front().first, c.key);
            EXPECT_EQ(backing.Data().count(c.key), 0u);
        } else {
            EXPECT_TRUE(backing.Aside().empty());
            if (c.read) {
                EXPECT_EQ(backing.Data().at(c.key), *c.read) << "the converted value is stored back";
            }
        }
    }
}

TEST_F(SettingsTest, NullStoreFallsBackToMemoryWithAWarning) {
    Settings settings(nullptr, &log);
    settings.SetInt("LevelNo", 3);
    settings.EndFrame();
    EXPECT_EQ(settings.GetInt("LevelNo"), 3);
    // The one line comes from the fallback; the write, the commit and the read add none.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(StoredValueTest, EqualityIsBitwiseForFloats) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // By the usual float rules NaN differs from itself; comparing bits lets a test check that a
    // stored NaN came back.
    EXPECT_EQ(StoredValue::Float(nan), StoredValue::Float(nan));
    // The two zeros compare equal as floats but differ in the sign bit, so replacing one by the
    // other counts as a change.
    EXPECT_FALSE(StoredValue::Float(0.0f) == StoredValue::Float(-0.0f));
    // The type is part of the value: equal numbers of different types are not equal.
    EXPECT_FALSE(StoredValue::Int(1) == StoredValue::Float(1.0f));
}

}  // namespace
}  // namespace gf
