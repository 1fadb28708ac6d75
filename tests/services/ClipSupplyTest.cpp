// Clip supply: nothing made before Begin, the clips asked for first, every clip handed out once, on a worker
// or a piece at a time where there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "services/ClipSupply.h"

namespace gf::test {
namespace {

using std::chrono::microseconds;

std::shared_ptr<const AudioClip> Named(const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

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
                return MadeInOne([this, i] {
                    {
                        const std::lock_guard lock(mutex);
                        order.push_back(i);
                    }
                    while (i == 0 && !open) std::this_thread::yield();
                    return Named("clip" + std::to_string(i));
                });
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

// On a worker, or without one at one piece per Collect (a budget of nothing still makes a piece).
void BeginAs(ClipSupply& supply, bool worker) {
    supply.Begin(worker, microseconds{0});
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

    BeginAs(supply, GetParam());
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
    BeginAs(supply, worker);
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

INSTANTIATE_TEST_SUITE_P(Making, ClipSupplyTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OnAWorker" : "OnePerCollect"; });

// A clip of `pieces` pieces that notes each piece as "slot.piece" when it runs.
ClipJob InPieces(std::size_t slot, int pieces, std::vector<std::string>* log) {
    for (int p = 1; p <= pieces; ++p) {
        log->push_back(std::to_string(slot) + "." + std::to_string(p));
        if (p < pieces) co_yield Pause{};
    }
    co_return Named("clip" + std::to_string(slot));
}

struct Pieces {
    std::vector<std::string> log;
    std::vector<ClipMaker> Makers(std::vector<int> pieces) {
        std::vector<ClipMaker> makers;
        for (std::size_t i = 0; i < pieces.size(); ++i)
            makers.push_back([this, i, n = pieces[i]] { return InPieces(i, n, &log); });
        return makers;
    }
};

// Without a worker a clip is made a piece per Collect at the least budget; it is handed out at the Collect
// of its last piece, and a clip asked for meanwhile waits for the one in hand, as on a worker.
TEST(ClipSupplyPiecesTest, OnePiecePerCollectAndTheClipInHandIsFinishedFirst) {
    Pieces p;
    ClipSupply supply(p.Makers({3, 1, 2}));
    supply.Begin(false, microseconds{0});
    std::vector<std::string> handedOut;  // "clipN@collect"
    for (int collect = 1; collect <= 6; ++collect) {
        if (collect == 2) supply.Want(2);
        for (auto& [slot, clip] : supply.Collect()) {
            EXPECT_EQ(clip->name, "clip" + std::to_string(slot));
            handedOut.push_back(clip->name + "@" + std::to_string(collect));
        }
        EXPECT_EQ(p.log.size(), static_cast<std::size_t>(collect)) << "one piece per Collect";
    }
    EXPECT_TRUE(supply.done());
    EXPECT_EQ(p.log, (std::vector<std::string>{"0.1", "0.2", "0.3", "2.1", "2.2", "1.1"}));
    EXPECT_EQ(handedOut, (std::vector<std::string>{"clip0@3", "clip2@5", "clip1@6"}));
    EXPECT_TRUE(supply.Collect().empty());
}

// A budget larger than the work: one Collect goes on from clip to clip and makes them all.
TEST(ClipSupplyPiecesTest, ABudgetGoesOnIntoTheNextClips) {
    Pieces p;
    ClipSupply supply(p.Makers({4, 2, 3}));
    supply.Begin(false, std::chrono::seconds(60));
    EXPECT_EQ(supply.Collect().size(), 3u);
    EXPECT_TRUE(supply.done());
    EXPECT_EQ(p.log.size(), 9u);
}

// A supply dropped with a clip half made leaves it unfinished and runs nothing more.
TEST(ClipSupplyPiecesTest, DroppedMidClipStopsThere) {
    Pieces p;
    {
        ClipSupply supply(p.Makers({5, 5}));
        supply.Begin(false, microseconds{0});
        supply.Collect();
        supply.Collect();
    }
    EXPECT_EQ(p.log, (std::vector<std::string>{"0.1", "0.2"}));
}

TEST(ClipSupplyEmptyTest, NoMakersIsDoneAtOnce) {
    ClipSupply supply(std::vector<ClipMaker>(3));
    EXPECT_TRUE(supply.done());
    supply.Begin();
    EXPECT_TRUE(supply.Collect().empty());
}

}  // namespace
}  // namespace gf::test
