// The scene's kept lists behind FindFirst / FindAll and delayed removals: they must answer exactly what a
// scan of every object would, whatever order objects and components arrive and leave in.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace gf::test {
namespace {

struct Marker : Component {
    int id = 0;
};
struct SpecialMarker : Marker {};
struct Other : Component {};

/// What FindAll must return: every T on live objects in creation order, by a plain scan.
template <class T>
std::vector<T*> Scan(const Scene& scene, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : scene.objects()) {
        if (o->removing() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

class SceneSearchTest : public EngineTest {
protected:
    Marker& Add(GameObject& o, int id) {
        auto& m = o.AddComponent<Marker>();
        m.id = id;
        return m;
    }
    void ExpectMatchesScan() {
        for (const bool inactive : {false, true}) {
            EXPECT_EQ(scene().FindAll<Marker>(inactive), Scan<Marker>(scene(), inactive)) << inactive;
            EXPECT_EQ(scene().FindAll<SpecialMarker>(inactive), Scan<SpecialMarker>(scene(), inactive));
            // A buffer kept from the last search (other objects, another filter) holds this answer only.
            scene().FindAll(kept_, inactive);
            EXPECT_EQ(kept_, Scan<Marker>(scene(), inactive)) << inactive;
        }
        const std::vector<Marker*> active = Scan<Marker>(scene(), false);
        EXPECT_EQ(scene().FindFirst<Marker>(), active.empty() ? nullptr : active.front());
    }
    std::vector<Marker*> kept_;
};

TEST_F(SceneSearchTest, AnswersStayInCreationOrderAsComponentsArriveAndObjectsGo) {
    GameObject& a = Make("a");
    Add(a, 1);
    ExpectMatchesScan();  // the lists now exist and must follow every change below

    GameObject& b = Make("b");
    b.AddComponent<Other>();
    b.AddComponent<SpecialMarker>().id = 2;
    ExpectMatchesScan();

    // A later component on the older object belongs before b's in creation order.
    Add(a, 3);
    ExpectMatchesScan();
    ASSERT_EQ(scene().FindAll<Marker>().size(), 3u);
    EXPECT_EQ(scene().FindAll<Marker>()[1]->id, 3);

    GameObject& child = Make("child");
    child.transform().SetParent(&b.transform(), false);
    Add(child, 4);
    b.SetActive(false);
    ExpectMatchesScan();
    EXPECT_EQ(scene().FindAll<Marker>().size(), 2u);

    GameObject& c =
        scene().Spawn(*MakeTemplate("spawned", [](GameObject& root) { root.AddComponent<Marker>().id = 5; }),
                      glm::vec3(0.0f));
    Frames(1);
    ExpectMatchesScan();

    scene().Remove(a);
    ExpectMatchesScan();  // pending removal hides it at once
    Frames(1);
    ExpectMatchesScan();
    b.SetActive(true);
    scene().Remove(b);  // takes its child with it
    Frames(1);
    ExpectMatchesScan();
    ASSERT_EQ(scene().FindAll<Marker>().size(), 1u);
    EXPECT_EQ(scene().FindFirst<Marker>(), c.GetComponent<Marker>());
}

TEST_F(SceneSearchTest, ComponentsAddedToOlderObjectsTakeTheirPlaceInBuiltLists) {
    // Marked objects with unmarked ones between them, the lists built, then markers (and plain
    // components) added to the first, a middle unmarked one, a marked one and the newest, in turn.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(&Make("o" + std::to_string(i)));
    Add(*objects[1], 1);
    Add(*objects[3], 3);
    ExpectMatchesScan();
    int id = 10;
    for (const int at : {0, 2, 3, 4, 1, 0}) {
        SCOPED_TRACE(at);
        objects[static_cast<std::size_t>(at)]->AddComponent<Other>();
        ExpectMatchesScan();
        objects[static_cast<std::size_t>(at)]->AddComponent<SpecialMarker>().id = ++id;
        ExpectMatchesScan();
    }
    EXPECT_EQ(scene().FindAll<Marker>().size(), 8u);
}

TEST_F(SceneSearchTest, ObjectsAddedDuringRemovalAreFoundAndRemovedOnesAreForgotten) {
    struct Replacer : Component {
        void OnRemove() override {
            GameObject& o = scene().CreateObject("replacement");
            o.AddComponent<Marker>().id = 9;
        }
    };
    GameObject& a = Make("a");
    Add(a, 1);
    a.AddComponent<Replacer>();
    ExpectMatchesScan();
    scene().Remove(a);
    Frames(1);
    ExpectMatchesScan();
    ASSERT_NE(scene().FindFirst<Marker>(), nullptr);
    EXPECT_EQ(scene().FindFirst<Marker>()->id, 9);
}

TEST_F(SceneSearchTest, RemovalKeepsTheOthersInCreationOrderAndCallsOnRemoveInThatOrder) {
    struct Order : Component {
        std::vector<int>* log = nullptr;
        int id = 0;
        void OnRemove() override { log->push_back(id); }
    };
    std::vector<int> removed;
    std::vector<GameObject*> made;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = Make("o" + std::to_string(i));
        auto& order = o.AddComponent<Order>();
        order.log = &removed;
        order.id = i;
        made.push_back(&o);
    }
    // Marked out of order, and with neighbours: the survivors must keep their order.
    for (const int i : {6, 1, 2, 7}) scene().Remove(*made[static_cast<std::size_t>(i)]);
    Frames(1);
    EXPECT_EQ(removed, (std::vector<int>{1, 2, 6, 7}));
    std::vector<std::string> left;
    for (const auto& o : scene().objects()) left.push_back(o->name);
    EXPECT_EQ(left, (std::vector<std::string>{"o0", "o3", "o4", "o5"}));
    engine.reset();  // the rest go now, while the log they write to still exists
    EXPECT_EQ(removed, (std::vector<int>{1, 2, 6, 7, 0, 3, 4, 5}));
}

struct DelayCase {
    const char* name;
    std::vector<double> delays;  // seconds, one object each
    double secondAsk;            // a second time asked for the first object, seconds (0: none)
    int removedAfterHalfSecond;
    int removedAfterTwoSeconds;
};

class DelayedRemovalTest : public EngineTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedRemovalTest, EachObjectGoesWhenItsOwnTimeComes) {
    const DelayCase& c = GetParam();
    std::vector<Ref<GameObject>> objects;
    for (const double d : c.delays) {
        GameObject& o = Make("timed");
        scene().Remove(o, d);
        objects.push_back(o.Self());
    }
    // Of two times asked for, the earlier wins.
    if (c.secondAsk > 0.0) scene().Remove(*objects.front(), c.secondAsk);
    const auto gone = [&] {
        int n = 0;
        for (const auto& r : objects) n += !r;
        return n;
    };
    RunFor(0.5);
    EXPECT_EQ(gone(), c.removedAfterHalfSecond);
    RunFor(1.5);
    EXPECT_EQ(gone(), c.removedAfterTwoSeconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedRemovalTest,
                         ::testing::Values(DelayCase{"one", {1.0}, 0.0, 0, 1},
                                           DelayCase{"staggered", {1.5, 0.3, 1.0}, 0.0, 1, 3},
                                           DelayCase{"shortened", {3.0, 1.0}, 0.25, 1, 2},
                                           DelayCase{"laterAskOfTheOnlyOne", {0.3}, 1.5, 1, 1},
                                           DelayCase{"sameFrame", {0.4, 0.4, 0.4}, 0.0, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSearchTest, AnObjectRemovedAtOnceIsNotRemovedAgainWhenItsDelayComes) {
    struct Count : Component {
        int* removals = nullptr;
        void OnRemove() override { ++*removals; }
    };
    int removals = 0;
    GameObject& a = Make("a");
    a.AddComponent<Count>().removals = &removals;
    GameObject& later = Make("later");
    scene().Remove(a, 1.0);
    scene().Remove(later, 2.0);
    Frames(1);
    scene().Remove(a);
    Frames(1);
    EXPECT_EQ(removals, 1);
    RunFor(2.0);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(scene().Find("later"), nullptr);
}

// An object's own search answers the first component that is one, whether of the asked class exactly or of
// one below it: an exact match further on must not win over an earlier one of a derived class.
TEST_F(SceneSearchTest, GetComponentAnswersTheFirstComponentThatIsOne) {
    GameObject& derivedFirst = Make("derived first");
    derivedFirst.AddComponent<Other>();
    SpecialMarker& special = derivedFirst.AddComponent<SpecialMarker>();
    derivedFirst.AddComponent<Marker>();
    EXPECT_EQ(derivedFirst.GetComponent<Marker>(), &special);
    EXPECT_EQ(derivedFirst.GetComponent<SpecialMarker>(), &special);

    GameObject& exactFirst = Make("exact first");
    Marker& plain = exactFirst.AddComponent<Marker>();
    SpecialMarker& later = exactFirst.AddComponent<SpecialMarker>();
    EXPECT_EQ(exactFirst.GetComponent<Marker>(), &plain);
    EXPECT_EQ(exactFirst.GetComponent<SpecialMarker>(), &later);
    EXPECT_EQ(exactFirst.GetComponent<Other>(), nullptr);
    EXPECT_EQ(exactFirst.GetComponent<Component>(), &plain);
}

}  // namespace
}  // namespace gf::test
