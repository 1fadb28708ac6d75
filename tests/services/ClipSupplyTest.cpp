// Clip supply: nothing made before Begin, the clips asked for first, every clip handed out once, on a worker
// or one per Collect where there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "services/ClipSupply.h"

namespace gf::test {
namespace {

// Makers that note the order they ran in; slot 2 has none.
struct Recorded {
    std::mutex mutex;
    std::vector<std::size_t> order;
    // Slot 0's maker holds here until opened, so a test can act while a worker is busy with it.
    std::atomic<bool> open{true};

    std::vector<ClipMaker> Makers(std::size_t n) {
        std::vector<ClipMaker> makers(n);
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 2) continue;
            makers[i] = [this, i] {
                {
                    const std::lock_guard lock(mutex);
                    order.push_back(i);
                }
                while (i == 0 && !open) std::this_thread::yield();
                auto clip = std::make_shared<AudioClip>();
                clip->name = "clip" + std::to_string(i);
                return std::shared_ptr<const AudioClip>(std::move(clip));
            };
        }
        return makers;
    }
    std::vector<std::size_t> Order() {
        const std::lock_guard lock(mutex);
        return order;
    }
};

// Collects until every clip is out; the wait is a hang guard, not a timing.
std::map<std::size_t, std::string> CollectAll(ClipSupply& supply) {
    std::map<std::size_t, std::string> got;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!supply.done() && std::chrono::steady_clock::now() < giveUp) {
        for (auto& [slot, clip] : supply.Collect()) {
            EXPECT_FALSE(got.contains(slot)) << "slot " << slot << " handed out twice";
            got[slot] = clip->name;
        }
        std::this_thread::yield();
    }
    return got;
}

class ClipSupplyTest : public ::testing::TestWithParam<bool> {};

TEST_P(ClipSupplyTest, MakesNothingBeforeBeginThenEverySlotOnceTheWantedFirst) {
    Recorded r;
    ClipSupply supply(r.Makers(6));
    supply.Want(4);
    supply.Want(5);  // the latest asked goes first
    supply.Want(2);  // nothing to make there
    supply.Want(99);
    EXPECT_TRUE(supply.Collect().empty());
    EXPECT_TRUE(r.Order().empty());
    EXPECT_FALSE(supply.done());

    supply.Begin(GetParam());
    const std::map<std::size_t, std::string> got = CollectAll(supply);
    ASSERT_TRUE(supply.done());
    const std::map<std::size_t, std::string> expected = {
        {0, "clip0"}, {1, "clip1"}, {3, "clip3"}, {4, "clip4"}, {5, "clip5"}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(r.Order(), (std::vector<std::size_t>{5, 4, 0, 1, 3}));
    EXPECT_TRUE(supply.Collect().empty());
}

// Asked for while the first clip is being made: it comes next, before everything still queued.
TEST_P(ClipSupplyTest, AWantAfterBeginJumpsTheQueue) {
    Recorded r;
    ClipSupply supply(r.Makers(8));
    const bool worker = GetParam();
    r.open = !worker;
    supply.Begin(worker);
    if (worker) {
        while (r.Order().empty()) std::this_thread::yield();  // the worker is in slot 0's maker
    } else {
        ASSERT_EQ(supply.Collect().size(), 1u);
    }
    supply.Want(7);
    r.open = true;
    CollectAll(supply);
    EXPECT_EQ(r.Order(), (std::vector<std::size_t>{0, 7, 1, 3, 4, 5, 6}));
}

TEST(ClipSupplyOnePerCollectTest, WithoutAWorkerEachCollectMakesOneClip) {
    Recorded r;
    ClipSupply supply(r.Makers(4));
    supply.Begin(false);
    for (std::size_t made = 1; made <= 3; ++made) {
        EXPECT_EQ(supply.Collect().size(), 1u);
        EXPECT_EQ(r.Order().size(), made);
    }
    EXPECT_TRUE(supply.done());
}

TEST(ClipSupplyEmptyTest, NoMakersIsDoneAtOnce) {
    ClipSupply supply(std::vector<ClipMaker>(3));
    EXPECT_TRUE(supply.done());
    supply.Begin();
    EXPECT_TRUE(supply.Collect().empty());
}

INSTANTIATE_TEST_SUITE_P(Making, ClipSupplyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnAWorker" : "OnePerCollect"; });

}  // namespace
}  // namespace gf::test
