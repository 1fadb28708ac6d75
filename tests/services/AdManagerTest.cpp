// Advertising front placeholder: a single scene-surviving instance that has nothing ready.
#include "services/AdManager.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

class AdManagerTest : public EngineTest {
protected:
    AdManagerTest() { AdManager::ResetShared(); }
    ~AdManagerTest() override { AdManager::ResetShared(); }
    Ref<AdManager> Front() {
        Ref<AdManager> a;
        scene().Build(
            [&](Scene& s) { a = s.CreateObject("AdManager").AddComponent<AdManager>().Self<AdManager>(); });
        return a;
    }
};

TEST_F(AdManagerTest, FirstFrontStaysAcrossLoadsAndALaterCopyRemovesItself) {
    const Ref<AdManager> first = Front();
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_TRUE(first->gameObject().keepAcrossLoads);
    const Ref<AdManager> second = Front();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::instance, first);
}

TEST_F(AdManagerTest, NothingIsReadyAndShowingDoesNothingYet) {
    const Ref<AdManager> ads = Front();
    EXPECT_FALSE(ads->IsReady("rewardedVideo"));
    EXPECT_FALSE(ads->IsReady("video"));
    ads->ShowVideoAd();
    ads->ShowRewardedVideo();
    Frames(1);
    EXPECT_TRUE(engine->log().Lines().empty());
}

}  // namespace
}  // namespace gf::test
