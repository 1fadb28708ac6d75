// The hand gun and weapon switching: fire rate, one-shot presses, magazine and reserve, reload timing,
// what a shot does to what it hits, switching, the ammunition label, and Target / Shootable health.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Shootable.h"
#include "platform/AnimationController.h"
#include "platform/Body.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "support/PhysicsFixture.h"
#include "weapons/Ammo.h"
#include "weapons/Gun.h"
#include "weapons/Target.h"
#include "weapons/WeaponSwitching.h"

namespace gf {
namespace {

// The slack in the reload timing checks: the clock is read only between frames, so a moment can be
// seen up to one frame late.
constexpr double kFrame = 1.0 / 60.0;

// A camera at (0, 1, 0) looking down +z, and a switching parent whose children are the guns.
class HandGunTest : public test::PhysicsTest {
protected:
    // Builds camera, switching parent and guns in one go, then runs the first frame. tune is
    // called for each gun before that frame, so what it sets is in place when the level starts; ws
    // is assigned before the loop, so tune may use it too. Guns become children in index order, so
    // ws->Weapon(i) selects guns[i].
    void BuildGuns(int count, const std::function<void(Gun&, int)>& tune = {}) {
        scene().Build([&](Scene& s) {
            GameObject& cam = s.CreateObject("fpsCam");
            cam.transform().SetPosition({0.0f, 1.0f, 0.0f});
            camera = &cam.AddComponent<Camera>();
            GameObject& holder = s.CreateObject("ws");
            ws = &holder.AddComponent<WeaponSwitching>();
            for (int i = 0; i < count; ++i) {
                GameObject& g = s.CreateObject("gun" + std::to_string(i), &holder.transform());
                Gun& gun = g.AddComponent<Gun>();
                gun.fpsCam = camera->Self<Camera>();
                gun.animator = g.AddComponent<AnimationController>().Self<AnimationController>();
                GameObject& flash = s.CreateObject("muzzleFlash", &g.transform());
                auto& fx = flash.AddComponent<ParticleEffect>();
                // Kept from playing by itself, so that playing() in a test means a shot was fired.
                fx.settings.playOnStart = false;
                gun.muzzleFlash = fx.Self<ParticleEffect>();
                guns.push_back(&gun);
                if (tune) tune(gun, i);
            }
        });
        Frames(1);  // level start
    }

    // A static box (or a body without gravity) centred at `at`, 1 unit on a side.
    GameObject& Box(const std::string& name, glm::vec3 at, bool shootable, float health = 50.0f,
                    bool body = false) {
        // health is used only for a shootable box. With body set the box can be pushed, and
        // gravity is off so that a push is the only thing that moves it.
        GameObject& o = Make(name);
        o.transform().SetPosition(at);
        if (body) {
            Body& b = o.AddComponent<Body>();
            b.SetUseGravity(false);
        }
        o.AddComponent<BoxShape>();
        if (shootable) o.AddComponent<Shootable>().health = health;
        return o;
    }

    // Press, wait, release. No frame runs after the release, so a caller that wants the gun to
    // tick with the button up has to run one.
    void Hold(double seconds) {
        ws->Shoot();
        RunFor(seconds);
        ws->UnShoot();
    }
    // Counts shots by the drop in the magazine, which holds only while no reload refills it;
    // callers use a magazine of 1000 for that reason.
    static int Fired(const Gun& g, int before) { return before - g.currentAmmo; }
    // The animator's flag for the reload pose, not the gun's own isReloading: the pose ends a
    // quarter of a second before the magazine is filled.
    bool Reloading(const Gun& g) const { return g.animator->GetBool("Reloading"); }

    Camera* camera = nullptr;
    WeaponSwitching* ws = nullptr;
    std::vector<Gun*> guns;
};

// --- Firing --------------------------------------------------------------------------------------------

struct FireCase {
    // shots is the total over all presses, each held for holdSeconds.
    const char* name;
    bool oneShoot;
    int presses;
    double holdSeconds;
    int shots;
    friend void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }
};

class FireRateTest : public HandGunTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireRateTest, HeldButtonFiresAtTheRateOrOncePerPress) {
    const FireCase& c = GetParam();
    BuildGuns(1, [&](Gun& g, int) {
        g.oneShoot = c.oneShoot;
        g.maxAmmo = 1000;
        g.totalAmmo = 5000;
    });
    for (int i = 0; i < c.presses; ++i) {
        Hold(c.holdSeconds);
        // One frame with the button up separates a press from the next.
        Frames(1);
    }
    EXPECT_EQ(Fired(*guns[0], 1000), c.shots);
}

// Fifteen shots a second is one every four frames of 1/60 s. A half-second hold is 30 frames and
// fits shots in frames 1, 5 and so on up to 29, which makes 8, so two holds give 16 and not 15. A
// one-shot gun fires once per press however long it is held.
INSTANTIATE_TEST_SUITE_P(HandGun, FireRateTest,
                         ::testing::Values(FireCase{"AutoOneSecond", false, 1, 1.0, 15},
                                           FireCase{"AutoTwoHolds", false, 2, 0.5, 16},
                                           FireCase{"OneShootHeld", true, 1, 1.0, 1},
                                           FireCase{"OneShootThreePresses", true, 3, 0.3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandGunTest, GunNeverPressedDoesNotFire) {
    BuildGuns(1);
    ws->startShooting = true;  // held without the press that arms the gun
    RunFor(0.5);
    // Still the full default magazine: the flag by itself fires nothing.
    EXPECT_EQ(guns[0]->currentAmmo, 10);
}

TEST_F(HandGunTest, ShootButtonThroughTheScreenFiresWhileHeld) {
    BuildGuns(1, [](Gun& g, int) {
        g.maxAmmo = 1000;
        g.totalAmmo = 5000;
    });
    GameObject& button = Make("fireButton");
    auto& rect = button.AddComponent<ScreenRect>();
    // Both anchors sit on one corner of the screen, and the offset moves the button inwards from
    // it, so its place follows the screen size.
    rect.anchorMin = rect.anchorMax = {1.0f, 0.0f};
    rect.anchoredPosition = {-150.0f, 150.0f};
    rect.sizeDelta = {120.0f, 120.0f};
    button.AddComponent<Image>();
    auto& events = button.AddComponent<PointerEvents>();
    events.onPointerDown.push_back([this](glm::vec2) { ws->Shoot(); });
    events.onPointerUp.push_back([this](glm::vec2) { ws->UnShoot(); });
    // Gives the new button a frame before it is pressed.
    Frames(1);

    // Aims at the button's computed pixel centre, so the test depends on no particular window
    // size.
    engine->input().PointerDown(rect.ScreenRectPixels().center());
    RunFor(1.0);
    engine->input().PointerUp();
    // Ten frames are more than two shot intervals, so a gun that went on firing after the release
    // would push the count past 15.
    Frames(10);
    EXPECT_EQ(Fired(*guns[0], 1000), 15);
    EXPECT_FALSE(ws->startShooting);
}

// --- Magazine, reserve and reload ------------------------------------------------------------------------

TEST_F(HandGunTest, TenShotsEmptyTheMagazineAndTheReloadTakesOneSecond) {
    BuildGuns(1);
    Gun& g = *guns[0];
    ws->Shoot();
    // The frame limit here and in the loop below makes a gun that never fires or never finishes
    // fail the test instead of hanging it.
    int frames = 0;
    while (g.currentAmmo > 0 && frames++ < 120) Frames(1);
    ASSERT_EQ(g.currentAmmo, 0);
    // The default reserve is 180 and falls with every shot too: ten shots leave 0 in the magazine
    // and 170 in reserve. The reload then takes ten more, down to 160.
    EXPECT_EQ(g.totalAmmo, 170);
    ASSERT_TRUE(g.isReloading);  // started by the gun's tick of the same frame
    const double start = engine->time().clock;

    // The button stays held: nothing is fired during the reload.
    double poseEnded = -1.0;
    frames = 0;
    while (g.isReloading && frames++ < 120) {
        Frames(1);
        // Keeps the time of the first frame that finds the pose over; later frames leave it alone.
        if (poseEnded < 0.0 && !Reloading(g)) poseEnded = engine->time().clock;
        // Asked again after the frame, because the frame that ends the reload has already taken
        // its ten rounds from the reserve.
        if (g.isReloading) {
            EXPECT_EQ(g.totalAmmo, 170);
        }
    }
    const double done = engine->time().clock;
    // Two separate moments of one reload: the pose ends at 0.75 s, the magazine fills at 1 s. The
    // extra 1e-6 absorbs rounding in the clock.
    EXPECT_NEAR(poseEnded - start, 0.75, kFrame + 1e-6);
    EXPECT_NEAR(done - start, 1.0, kFrame + 1e-6);
    EXPECT_EQ(g.currentAmmo, 10);
    EXPECT_EQ(g.totalAmmo, 160);
    EXPECT_TRUE(engine->log().Contains("Reloading..."));

    // Still held: firing goes on from the new magazine.
    RunFor(0.2);
    EXPECT_LT(g.currentAmmo, 10);
    ws->UnShoot();
}

struct RefillCase {
    const char* name;
    // The reserve before the reload; total below is what remains of it afterwards. reloads says
    // whether the log should show that one began.
    int reserve;
    int current;  // after the reload
    int total;
    bool reloads;
    friend void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }
};

class RefillTest : public HandGunTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, EmptyMagazineTakesAWholeMagazineOrWhatIsLeft) {
    const RefillCase& c = GetParam();
    BuildGuns(1);
    Gun& g = *guns[0];
    // Emptied by hand, without shots, so the reserve is exactly the case's number when the gun's
    // next tick finds the magazine empty.
    g.currentAmmo = 0;
    g.totalAmmo = c.reserve;
    // Just longer than the one-second reload.
    RunFor(1.2);
    EXPECT_EQ(g.currentAmmo, c.current);
    EXPECT_EQ(g.totalAmmo, c.total);
    EXPECT_FALSE(g.isReloading);
    EXPECT_EQ(engine->log().Contains("Reloading..."), c.reloads);
}

// The refill is the smaller of magazine size and reserve: with 4 left the magazine gets 4 and the
// reserve goes to 0. With nothing left no reload starts, so the log line must be absent.
INSTANTIATE_TEST_SUITE_P(HandGun, RefillTest,
                         ::testing::Values(RefillCase{"FullReserve", 170, 10, 160, true},
                                           RefillCase{"ExactlyOneMagazine", 10, 10, 0, true},
                                           RefillCase{"SmallerThanAMagazine", 4, 4, 0, true},
                                           RefillCase{"NoReserve", 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandGunTest, EmptyGunDoesNotFireOrFlash) {
    BuildGuns(1);
    Gun& g = *guns[0];
    GameObject& box = Box("box", {0.0f, 1.0f, 5.0f}, true);
    g.currentAmmo = 0;
    // With rounds in reserve the empty magazine would start a reload, and the test would be about
    // that instead.
    g.totalAmmo = 0;
    Hold(0.5);
    EXPECT_EQ(g.currentAmmo, 0);
    EXPECT_FALSE(g.muzzleFlash->playing());
    EXPECT_FLOAT_EQ(box.GetComponent<Shootable>()->health, 50.0f);
}

// Traced as magazine / reserve: 3 / 1, then 2 / 0, 1 / 0 and 0 / 0. The reserve stops at zero
// instead of going to -2, and no reload follows.
TEST_F(HandGunTest, LastShotsOfTheReserveLeaveItAtZero) {
    BuildGuns(1);
    Gun& g = *guns[0];
    g.currentAmmo = 3;
    g.totalAmmo = 1;
    Hold(1.0);
    // Each shot takes one from the magazine and, while there is one, one from the reserve.
    EXPECT_EQ(g.currentAmmo, 0);
    EXPECT_EQ(g.totalAmmo, 0);
}

// --- What a shot hits ------------------------------------------------------------------------------------

TEST_F(HandGunTest, ShotAlongTheCameraTakesDamageFromTheShootableItHits) {
    BuildGuns(1, [](Gun& g, int) { g.oneShoot = true; });
    // Health 5 is less than the 10 a shot takes, so the hit shows both that health may go negative
    // and that the object is not removed.
    GameObject& ahead = Box("ahead", {0.0f, 1.0f, 10.0f}, true, 5.0f);
    // Three units to the side its nearest face is at x = 2.5, clear of the shot along x = 0.
    GameObject& aside = Box("aside", {3.0f, 1.0f, 10.0f}, true, 50.0f);
    Hold(0.1);
    Frames(5);
    ASSERT_TRUE(ahead.alive());
    // Subtracted directly: below 0 and still in the scene.
    EXPECT_FLOAT_EQ(ahead.GetComponent<Shootable>()->health, -5.0f);
    EXPECT_FLOAT_EQ(aside.GetComponent<Shootable>()->health, 50.0f);
    // The gun logs the name of what it hits; the range test uses the absence of a name to show a
    // miss.
    EXPECT_TRUE(engine->log().Contains("ahead"));
    EXPECT_TRUE(guns[0]->muzzleFlash->playing());
}

TEST_F(HandGunTest, ShotReachesOnlyAsFarAsTheRange) {
    BuildGuns(1, [](Gun& g, int) {
        g.oneShoot = true;
        g.range = 20.0f;
    });
    // The near face is at 24.5, beyond the range of 20.
    GameObject& far = Box("far", {0.0f, 1.0f, 25.0f}, true);
    Hold(0.1);
    EXPECT_FLOAT_EQ(far.GetComponent<Shootable>()->health, 50.0f);
    EXPECT_FALSE(engine->log().Contains("far"));
    EXPECT_EQ(guns[0]->currentAmmo, 9);  // the shot still went
}

TEST_F(HandGunTest, HitPushesTheBodyIntoTheSurface) {
    BuildGuns(1, [](Gun& g, int) {
        g.oneShoot = true;
        g.impactForce = 30.0f;
    });
    // Not shootable on purpose: the push depends on the body alone.
    GameObject& box = Box("crate", {0.0f, 1.0f, 5.0f}, false, 0.0f, true);
    ws->Shoot();
    Frames(1);
    ws->UnShoot();
    // A frame of 1/60 s is shorter than a physics step of 0.02 s, so a frame may run no step at
    // all. Waiting for a step makes sure the force has been turned into velocity.
    Steps(1);
    // Hit on the face towards the gun (normal -z): pushed along +z by 30 N for one 0.02 s step on 1 kg.
    const glm::vec3 v = box.GetComponent<Body>()->velocity();
    EXPECT_NEAR(v.z, 0.6f, 1e-3f);
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

TEST_F(HandGunTest, ImpactEffectAppearsAtTheHitAndGoesAfterTwoSeconds) {
    // An empty template is enough, as the test finds the copy by its name and checks only its
    // place, direction and lifetime.
    const TemplateRef sparks = MakeTemplate("impactEffect", [](GameObject&) {});
    BuildGuns(1, [&](Gun& g, int) {
        g.oneShoot = true;
        g.impactEffect = sparks;
    });
    Box("wall", {0.0f, 1.0f, 8.0f}, false);
    Hold(0.05);
    GameObject* effect = scene().Find("impactEffect");
    ASSERT_NE(effect, nullptr);
    // The wall's centre is at 8 and its half size is 0.5, so the face towards the gun is at 7.5.
    EXPECT_NEAR(effect->transform().position().z, 7.5f, 1e-3f);
    // Looking along the surface normal, back towards the gun.
    EXPECT_NEAR(effect->transform().forward().z, -1.0f, 1e-3f);
    // With the 0.05 s hold this makes the effect about 1.95 s old, just short of its end; the next
    // 0.2 s take it past two seconds.
    RunFor(1.9);
    EXPECT_NE(scene().Find("impactEffect"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(scene().Find("impactEffect"), nullptr);
}

// --- Switching -----------------------------------------------------------------------------------------

TEST_F(HandGunTest, OnlyTheSelectedChildIsShownAtStart) {
    // Set before the first frame, so the start itself has to honour it.
    BuildGuns(3, [this](Gun&, int) { ws->seletedWeapon = 1; });
    EXPECT_FALSE(guns[0]->gameObject().activeSelf());
    EXPECT_TRUE(guns[1]->gameObject().activeSelf());
    EXPECT_FALSE(guns[2]->gameObject().activeSelf());
    EXPECT_EQ(ws->gun.get(), guns[1]);
}

TEST_F(HandGunTest, SwitchingHidesThePreviousGunAndCancelsItsReload) {
    BuildGuns(2);
    Gun& first = *guns[0];
    first.currentAmmo = 0;
    Frames(1);
    ASSERT_TRUE(first.isReloading);
    ASSERT_TRUE(Reloading(first));

    // Takes effect at once: the checks that follow run no frame first.
    ws->Weapon(1);
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_TRUE(guns[1]->gameObject().activeSelf());
    EXPECT_EQ(ws->gun.get(), guns[1]);
    RunFor(1.5);  // longer than the reload would have taken

    ws->Weapon(0);
    EXPECT_FALSE(first.isReloading);
    EXPECT_FALSE(Reloading(first));
    EXPECT_EQ(first.currentAmmo, 0);  // never refilled
    // Untouched at 180, since the magazine was emptied by hand and the cancelled reload took
    // nothing.
    EXPECT_EQ(first.totalAmmo, 180);
    Frames(1);
    EXPECT_TRUE(first.isReloading);  // an empty magazine starts a fresh one
    RunFor(1.1);
    EXPECT_EQ(first.currentAmmo, 10);
    EXPECT_EQ(first.totalAmmo, 170);
}

TEST_F(HandGunTest, GunHiddenAtStartFillsItsMagazineWhenFirstShown) {
    BuildGuns(2);
    // Changed after level start: a magazine filled at level start would still hold 10.
    guns[1]->maxAmmo = 40;
    ws->Weapon(1);
    Frames(1);
    EXPECT_EQ(guns[1]->currentAmmo, 40);
}

// Neither 5 nor -1 matches a child, so no gun is shown, yet ws->gun still points at the last one
// selected. Code that reads it must not take it as proof that a gun is visible.
TEST_F(HandGunTest, IndexBeyondTheChildrenHidesThemAllAndKeepsTheGun) {
    BuildGuns(2);
    ws->Weapon(5);
    EXPECT_FALSE(guns[0]->gameObject().activeSelf());
    EXPECT_FALSE(guns[1]->gameObject().activeSelf());
    EXPECT_EQ(ws->gun.get(), guns[0]);
    ws->Weapon(-1);
    EXPECT_FALSE(guns[0]->gameObject().activeSelf());
}

TEST_F(HandGunTest, ScopeFlipsOnTheSelectedGunAndShowingClearsIt) {
    BuildGuns(2);
    ws->Scope();
    EXPECT_TRUE(guns[0]->animator->GetBool("Scope"));
    ws->Scope();
    EXPECT_FALSE(guns[0]->animator->GetBool("Scope"));
    // Left on this time, so that switching away and back has something to clear.
    ws->Scope();
    ws->Weapon(1);
    ws->Weapon(0);
    EXPECT_FALSE(guns[0]->animator->GetBool("Scope"));
    EXPECT_FALSE(guns[1]->animator->GetBool("Scope"));
}

// --- Ammunition label ----------------------------------------------------------------------------------

TEST_F(HandGunTest, LabelShowsTheSelectedGunsMagazineAndReserve) {
    // Gives the second gun its own numbers, so the label's text tells which gun it describes.
    BuildGuns(2, [](Gun& g, int i) {
        if (i == 1) {
            g.maxAmmo = 30;
            g.totalAmmo = 90;
        }
    });
    GameObject& text = Make("ammoStats");
    Label& label = text.AddComponent<Label>();
    Ammo& ammo = Make("ammo").AddComponent<Ammo>();
    ammo.ammoStats = label.Self<Label>();
    ammo.ws = ws->Self<WeaponSwitching>();
    ammo.guns = {guns[0]->Self<Gun>(), guns[1]->Self<Gun>()};
    Frames(1);
    EXPECT_EQ(label.text, "10 / 180");

    guns[0]->currentAmmo = 7;
    guns[0]->totalAmmo = 177;
    Frames(1);
    EXPECT_EQ(label.text, "7 / 177");

    ws->Weapon(1);
    // The first frame fills the magazine of the newly shown gun; the second lets the label read
    // it, whichever of the two ticks first.
    Frames(2);
    EXPECT_EQ(label.text, "30 / 90");

    ws->Weapon(4);  // nothing selected: the last text stays
    Frames(1);
    EXPECT_EQ(label.text, "30 / 90");
}

// --- Health holders ------------------------------------------------------------------------------------

TEST_F(HandGunTest, TargetGoesAtZeroHealthShootableStays) {
    struct Case {
        float health;
        std::vector<float> hits;
        bool targetGone;
    };
    // The limit is zero itself: 50 - 49.5 leaves 0.5 and the target stays, while 20 + 30 uses up
    // exactly 50 and it goes. These values are exact in binary floating point, so no rounding
    // blurs the limit.
    const Case cases[] = {
        {50.0f, {50.0f}, true},        {50.0f, {49.5f}, false}, {50.0f, {80.0f}, true},
        {50.0f, {20.0f, 30.0f}, true}, {0.5f, {0.25f}, false},
    };
    std::vector<GameObject*> targets, shootables;
    // Each case gives the same hits to a Target and a Shootable, so only their own rules can make
    // the outcomes differ.
    for (const Case& c : cases) {
        GameObject& t = Make("target");
        Target& target = t.AddComponent<Target>();
        target.health = c.health;
        GameObject& s = Make("shootable");
        Shootable& shootable = s.AddComponent<Shootable>();
        shootable.health = c.health;
        for (float h : c.hits) {
            target.TakeDamage(h);
            shootable.TakeDamage(h);
        }
        targets.push_back(&t);
        shootables.push_back(&s);
    }
    // Taken before the frame that removes the targets, because a raw pointer to a removed object
    // could no longer be used. A Ref tests false once its object is gone.
    const std::vector<Ref<GameObject>> targetRefs = [&] {
        std::vector<Ref<GameObject>> r;
        for (GameObject* t : targets) r.push_back(t->Self());
        return r;
    }();
    Frames(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(!targetRefs[i], cases[i].targetGone);
        EXPECT_TRUE(shootables[i]->alive());
    }
    // Far below zero and still there.
    shootables[0]->GetComponent<Shootable>()->TakeDamage(1000.0f);
    Frames(1);
    EXPECT_TRUE(shootables[0]->alive());
    // The first case had already brought this one from 50 to 0, so 1000 more gives exactly -1000.
    EXPECT_FLOAT_EQ(shootables[0]->GetComponent<Shootable>()->health, -1000.0f);
}

}  // namespace
}  // namespace gf
