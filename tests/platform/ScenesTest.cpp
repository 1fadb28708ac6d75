// Scene list: loading by number at the end of a frame, background loads, objects kept across loads.
#include "platform/Scenes.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

struct Marker : Component {};

class ScenesTest : public EngineTest {
protected:
    // List order gives the numbers the tests use: Menu is 0, FPS is 1. LoadNow needs no frame, so
    // each test body starts with menuThing present.
    ScenesTest() {
        engine->scenes().SetList({
            {"Menu", [](Scene& s) { s.CreateObject("menuThing").AddComponent<Marker>(); }},
            {"FPS", [](Scene& s) { s.CreateObject("fpsThing").AddComponent<Marker>(); }},
        });
        engine->scenes().LoadNow(0);
    }
};

TEST_F(ScenesTest, LoadByNumberReplacesTheSceneAtTheEndOfTheFrame) {
    // A Ref tests false once its object is gone, so it can be checked after the load.
    Ref<GameObject> menu = scene().Find("menuThing")->Self();
    GameObject& kept = Make("kept");
    kept.keepAcrossLoads = true;
    // Not flagged itself; it must survive through its parent.
    GameObject& keptChild = scene().CreateObject("keptChild", &kept.transform());
    ASSERT_TRUE(engine->scenes().Load(1));
    EXPECT_TRUE(menu);
    Frames(1);
    EXPECT_FALSE(menu);
    EXPECT_EQ(engine->scenes().activeIndex(), 1);
    EXPECT_EQ(engine->scenes().activeName(), "FPS");
    EXPECT_NE(scene().Find("fpsThing"), nullptr);
    // Comparing addresses shows that the same object survived, not a new one of that name.
    EXPECT_EQ(scene().Find("kept"), &kept);
    EXPECT_EQ(scene().Find("keptChild"), &keptChild);
    EXPECT_FALSE(engine->scenes().Load(5));
}

TEST_F(ScenesTest, BackgroundLoadReportsProgressThenDone) {
    auto op = engine->scenes().LoadInBackground("FPS");
    float last = -1;
    int frames = 0;
    // The cap ends the loop if the load never finishes; the done check below then fails.
    while (!op->done && frames < 100) {
        EXPECT_LE(op->progress, 0.9f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
        EXPECT_EQ(engine->scenes().activeIndex(), 0);
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(op->done);
    // Read before the finishing frame, so it holds the last progress seen while Menu was still
    // active.
    EXPECT_FLOAT_EQ(last, 0.9f);
    EXPECT_EQ(engine->scenes().activeIndex(), 1);
    EXPECT_EQ(scene().Find("menuThing"), nullptr);
}

}  // namespace
}  // namespace gf::test
