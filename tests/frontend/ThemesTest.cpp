// Colour themes: the theme manager's sky and object group for any stored "Theme", the platform variant of
// experienced players, the compliment pop-ups, the font-size rule, and the six themes as the game scene
// builds them (decor, skies, music group, virus looks).
#include <cctype>
#include <climits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/FpsField.h"
#include "content/templates/Compliments.h"
#include "content/templates/Effects.h"
#include "content/themes/ThemeLooks.h"
#include "content/themes/ThemeSetup.h"
#include "content/themes/Themes.h"
#include "content/tuning/Palette.h"
#include "frontend/FontAdjuster.h"
#include "frontend/TextChanger.h"
#include "frontend/Theme1.h"
#include "frontend/ThemeManager.h"
#include "hazards/Ground.h"
#include "hazards/Virus.h"
#include "level/GameManager.h"
#include "core/SettingKeys.h"
#include "platform/Presentation.h"
#include "platform/WorldText.h"
#include "services/AudioManager.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

/// A new headless engine as the fixtures make it, for tests that need an untouched store per case.
std::unique_ptr<Engine> FreshEngine() {
    // The fixed seed makes random draws repeat from run to run. The caller resets the shared
    // values first, because this function only makes the engine.
    EngineConfig config;
    config.seed = 1234;
    config.echoLog = false;
    auto engine = std::make_unique<Engine>(config, EngineBackends{});
    engine->renderEnabled = false;
    return engine;
}

// Compares these four fields with exact equality and no tolerance, so a sky that was blended or
// rounded on its way to the presentation would not match.
bool SameSky(const Sky& a, const Sky& b) {
    return a.top == b.top && a.horizon == b.horizon && a.bottom == b.bottom && a.fogDensity == b.fogDensity;
}

// ---- Theme manager ------------------------------------------------------------------------------------

class ThemeManagerTest : public EngineTest {
protected:
    static constexpr int kThemes = 6;

    /// Six groups with a distinct sky each; `startActive` is a group already on in the scene.
    void Build(std::optional<int> stored, int startActive = -1) {
        // Stored before the scene is built, since the manager picks its theme during the build.
        // With no value the key stays absent, which is a different case from a stored 0.
        if (stored) engine->settings().SetInt(keys::Theme, *stored);
        scene().Build([&](Scene& s) {
            GameObject& holder = s.CreateObject("themeManager");
            manager = &holder.AddComponent<ThemeManager>();
            for (int i = 0; i < kThemes; ++i) {
                GameObject& g = s.CreateObject("theme" + std::to_string(i));
                // The default of -1 equals no index, so all six groups start off.
                g.SetActive(i == startActive);
                // Plain pointers into the scene, which hold only as long as that scene does. The
                // list is not cleared here, so a test that builds again must empty it first.
                groups.push_back(&g);
                Sky sky;
                // Grey levels from 0.0 to 0.5 in steps of 0.1 keep the six skies apart in SameSky.
                sky.top = glm::vec3(0.1f * static_cast<float>(i));
                manager->skyboxMats.push_back(sky);
                manager->Themes.push_back(g.Self());
            }
        });
    }
    // Returns the indices in rising order, so a test can compare the result with a plain list such
    // as {2, 4}.
    std::vector<int> ActiveGroups() const {
        std::vector<int> on;
        for (int i = 0; i < kThemes; ++i)
            if (groups[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
        return on;
    }

    ThemeManager* manager = nullptr;
    std::vector<GameObject*> groups;
};

// Each case checks four things together: the number the manager keeps, the group that is on, the
// sky that is shown, and whether anything was logged.
TEST_F(ThemeManagerTest, TheStoredThemeGetsItsSkyAndGroupAndAnyOtherNumberGetsThemeZero) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int applied;
        bool warns;
    };
    const Case cases[] = {{"nothing stored", std::nullopt, 0, false},
                          {"0", 0, 0, false},
                          {"3", 3, 3, false},
                          {"5 (the last)", 5, 5, false},
                          {"6 (one past)", 6, 0, true},
                          {"-1", -1, 0, true},
                          {"INT_MIN", INT_MIN, 0, true},
                          {"INT_MAX", INT_MAX, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, because a stored theme or a log line from the case before
        // would spoil "nothing stored" and the check for a silent log. The group pointers belong
        // to the old scene and go too.
        ResetSharedValues();
        engine = FreshEngine();
        groups.clear();
        Build(c.stored);
        // The manager keeps the number as it was stored even when it applies theme 0: a stored 6
        // still reads 6 here while group 0 is on.
        EXPECT_EQ(manager->themeNo, c.stored.value_or(0));
        EXPECT_EQ(ActiveGroups(), std::vector<int>{c.applied});
        EXPECT_TRUE(
            SameSky(engine->presentation().sky, manager->skyboxMats[static_cast<std::size_t>(c.applied)]));
        // Any line in the log counts as the warning, so a valid theme must leave the log
        // completely empty.
        EXPECT_EQ(!engine->log().Lines().empty(), c.warns);
    }
}

TEST_F(ThemeManagerTest, OtherGroupsKeepTheStateTheyHaveInTheScene) {
    // Theme 2 is chosen while group 4 is already on. Both are on afterwards, so the manager
    // switches its own group on and switches none off.
    Build(2, /*startActive=*/4);
    EXPECT_EQ(ActiveGroups(), (std::vector<int>{2, 4}));
}

TEST_F(ThemeManagerTest, ShortListsAreNeverReadPastTheirEnd) {
    // Index 3 is the last of the four skies, but the group list is empty, so each list needs its
    // own bounds check. The sky must still be applied when the group is missing.
    engine->settings().SetInt(keys::Theme, 3);
    scene().Build([&](Scene& s) {
        manager = &s.CreateObject("themeManager").AddComponent<ThemeManager>();
        Sky only;
        only.top = glm::vec3(0.7f);
        manager->skyboxMats = {only, only, only, only};  // four skies, no groups
    });
    EXPECT_TRUE(SameSky(engine->presentation().sky, manager->skyboxMats[3]));
    engine->settings().SetInt(keys::Theme, 5);
    // Here both lists are empty and the theme is 5. There is nothing to compare; the test passes
    // if the build and one frame run through.
    scene().Build([&](Scene& s) { s.CreateObject("empty").AddComponent<ThemeManager>(); });
    Frames(1);
}

// ---- Platform variant ---------------------------------------------------------------------------------

class Theme1Test : public EngineTest {
protected:
    struct Draw {
        int changed = 0;     // creations that gave the platforms a variant
        int mismatched = 0;  // a variant whose dust is not the one of its material
    };

    /// Creates `n` platform variants over their own two platforms and a ground each.
    Draw Run(int gamesPlayed, int n) {
        // The count has to be in the store before the first build, as each new variant reads it
        // while the scene is built.
        engine->settings().SetInt(keys::GamesPlayed, gamesPlayed);
        Draw d;
        for (int i = 0; i < n; ++i) {
            GameObject* groundObject = nullptr;
            Theme1* variant = nullptr;
            scene().Build([&](Scene& s) {
                groundObject = &s.CreateObject("Ground");
                auto& ground = groundObject->AddComponent<Ground>();
                // Ground and stripe start with the same plain material and the plain dust, so any
                // other value afterwards was put there by the variant.
                ground.dustParticles = plainDust;
                auto& a = groundObject->AddComponent<MeshRenderer>();
                a.material = plain;
                auto& b = s.CreateObject("stripe").AddComponent<MeshRenderer>();
                b.material = plain;
                variant = &s.CreateObject("theme1").AddComponent<Theme1>();
                // Entry 0 is the ground's own renderer and entry 1 the stripe's. Both must end up
                // with the same material.
                variant->platforms = {a.Self<MeshRenderer>(), b.Self<MeshRenderer>()};
                variant->mats = mats;
                variant->newDusPart = dust;
                variant->ground = ground.Self<Ground>();
            });
            // Read straight after the build, without a frame, so the variant must have been
            // applied by then.
            const MaterialRef now = variant->platforms[0]->material;
            if (now != plain) {
                ++d.changed;
                EXPECT_EQ(variant->platforms[1]->material, now);
                // A negative randM turns into a very large index here, so the size test catches it
                // before either list is read.
                const std::size_t k = static_cast<std::size_t>(variant->randM);
                if (k >= mats.size() || mats[k] != now ||
                    groundObject->GetComponent<Ground>()->dustParticles != dust[k])
                    ++d.mismatched;
            } else {
                // Without a new material the dust must be the old one too; the two change together
                // or not at all.
                EXPECT_EQ(groundObject->GetComponent<Ground>()->dustParticles, plainDust);
            }
            // Ends this round before the next one builds objects of the same names. The pointers
            // taken above are dead after this, so all reading comes first.
            scene().Clear();
        }
        return d;
    }

    MaterialRef plain = MakeMaterial("plain", glm::vec4(1.0f));
    // Materials and dust match by index: "a" goes with "dustA", and so on. Run counts a mismatch
    // when a pair is split.
    std::vector<MaterialRef> mats = {MakeMaterial("a", {1, 0, 0, 1}), MakeMaterial("b", {0, 1, 0, 1}),
                                     MakeMaterial("c", {0, 0, 1, 1})};
    TemplateRef plainDust = MakeTemplate("plainDust", nullptr);
    std::vector<TemplateRef> dust = {MakeTemplate("dustA", nullptr), MakeTemplate("dustB", nullptr),
                                     MakeTemplate("dustC", nullptr)};
};

TEST_F(Theme1Test, FiveGamesPlayedNeverVaryThePlatformSixOrMoreSometimesDo) {
    constexpr int kLevels = 300;
    struct Case {
        int gamesPlayed;
        bool varies;
    };
    // 5 and 6 stand on either side of the limit, while 0 and 1000 show that nothing else happens
    // further out.
    for (const Case c : {Case{0, false}, Case{5, false}, Case{6, true}, Case{1000, true}}) {
        SCOPED_TRACE(c.gamesPlayed);
        const Draw d = Run(c.gamesPlayed, kLevels);
        if (!c.varies) {
            EXPECT_EQ(d.changed, 0);
        } else {
            // About one level start in three.
            EXPECT_GT(d.changed, kLevels / 5);
            EXPECT_LT(d.changed, kLevels / 2);
            EXPECT_EQ(d.mismatched, 0);
        }
    }
}

TEST_F(Theme1Test, EveryVariantComesUpAndAShortDustListKeepsTheOldDust) {
    // Only variant 0 still has a dust of its own. Variants 1 and 2 have to keep the plain dust and
    // not read past the end of the list.
    dust.resize(1);
    engine->settings().SetInt(keys::GamesPlayed, 6);
    std::set<int> seen;
    // About a third of 300 builds give a variant, so each of the three comes up some 33 times and
    // missing one is very unlikely.
    for (int i = 0; i < 300; ++i) {
        Theme1* variant = nullptr;
        Ground* ground = nullptr;
        scene().Build([&](Scene& s) {
            ground = &s.CreateObject("Ground").AddComponent<Ground>();
            ground->dustParticles = plainDust;
            variant = &s.CreateObject("theme1").AddComponent<Theme1>();
            variant->mats = mats;
            variant->newDusPart = dust;
            variant->ground = ground->Self<Ground>();
        });
        if (ground->dustParticles != plainDust) {
            EXPECT_EQ(variant->randM, 0);
            EXPECT_EQ(ground->dustParticles, dust[0]);
        }
        // A negative number means that no variant was drawn in this round, so it is left out of
        // the set.
        if (variant->randM >= 0) seen.insert(variant->randM);
        scene().Clear();
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(Theme1Test, NoMaterialsLeavesEverythingAsItWas) {
    mats.clear();
    // 50 games are well above the limit, so the empty material list is the only reason for nothing
    // to change. Run also checks in each round that the dust stayed plain.
    const Draw d = Run(50, 60);
    EXPECT_EQ(d.changed, 0);
}

// ---- Text changer -------------------------------------------------------------------------------------

class TextChangerTest : public EngineTest {};

TEST_F(TextChangerTest, PicksWordingAndColourIndependentlyAndGoesAfterThreeSeconds) {
    const std::vector<std::string> words = {"Nice!", "Great!", "Wow!"};
    const std::vector<glm::vec4> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // The callback holds the two lists by reference, so they must live as long as the template is
    // spawned from.
    const TemplateRef tpl = MakeTemplate("complimentText", [&](GameObject& root) {
        auto& text = root.AddComponent<WorldText>();
        auto& changer = root.AddComponent<TextChanger>();
        changer.allTexts = words;
        changer.allColors = colours;
        changer.cText = text.Self<WorldText>();
    });
    // Three wordings and three colours allow nine pairs. If one draw chose both, only three pairs
    // could appear, so more than three proves two separate draws.
    std::set<std::pair<std::string, int>> combos;
    std::vector<Ref<GameObject>> spawned;
    for (int i = 0; i < 60; ++i) {
        GameObject& o = scene().Spawn(*tpl, {0, 0, 0});
        const WorldText& t = *o.GetComponent<WorldText>();
        // Stays -1 if the text has none of the listed colours, and the assertion below then stops
        // the test.
        int colour = -1;
        for (std::size_t c = 0; c < colours.size(); ++c)
            if (t.color == colours[c]) colour = static_cast<int>(c);
        ASSERT_GE(colour, 0);
        combos.insert({t.text, colour});
        spawned.push_back(o.Self());
    }
    // Drawn apart: wordings meet colours other than "their own" index.
    EXPECT_GT(combos.size(), words.size());
    // 2.9 seconds and then 0.2 more put the checks on either side of the three-second life. No
    // time passes between the spawns, so all 60 texts share the same age.
    RunFor(2.9);
    // A Ref tests false once its object is gone, so it can be asked after the removal, where a
    // plain pointer could not.
    for (const auto& o : spawned) EXPECT_TRUE(o);
    RunFor(0.2);
    for (const auto& o : spawned) EXPECT_FALSE(o);
}

TEST_F(TextChangerTest, EmptyListsKeepTheTextAsItIs) {
    // The component gets a text to change but no wordings or colours, so a draw from an empty list
    // has to be skipped.
    const TemplateRef tpl = MakeTemplate("complimentText", [](GameObject& root) {
        auto& text = root.AddComponent<WorldText>();
        text.text = "Hey";
        root.AddComponent<TextChanger>().cText = text.Self<WorldText>();
    });
    GameObject& o = scene().Spawn(*tpl, {0, 0, 0});
    EXPECT_EQ(o.GetComponent<WorldText>()->text, "Hey");
}

TEST_F(TextChangerTest, TheGameComplimentsComeWithSeveralWordingsAndColours) {
    const std::vector<TemplateRef> compliments = MakeComplimentTexts();
    ASSERT_FALSE(compliments.empty());
    std::set<std::string> texts;
    // Colours are kept as lists of floats because a set needs an ordering, which standard vectors
    // have and glm's do not. Alpha is left out, so two fades of one colour count once.
    std::set<std::vector<float>> colours;
    // Goes round the templates in turn, so all of them are used as long as there are no more than
    // 80.
    for (int i = 0; i < 80; ++i) {
        GameObject& o =
            scene().Spawn(*compliments[static_cast<std::size_t>(i) % compliments.size()], {0, 0, 0});
        const WorldText& t = *o.GetComponentInChildren<WorldText>();
        EXPECT_FALSE(t.text.empty());
        texts.insert(t.text);
        colours.insert({t.color.r, t.color.g, t.color.b});
    }
    // Lower bounds only: more wordings or colours may be added to the game without touching this
    // test.
    EXPECT_GE(texts.size(), 6u);
    EXPECT_GE(colours.size(), 4u);
}

// ---- Font adjuster ------------------------------------------------------------------------------------

class FontAdjusterTest : public EngineTest {};

TEST_F(FontAdjusterTest, FontSizeFollowsTheRuleWithHalvesToEven) {
    struct Case {
        float divider;
        int written, multiplier;
        int size;
    };
    // The first three rows give 2.5 for each step of the multiplier: 5, 2.5 and 7.5. Rounding
    // halves up would turn 2.5 into 3, and cutting off the fraction would turn 7.5 into 7, so the
    // two rows together pin down rounding to even. The rows for not-a-number and for 1e30 matter
    // because converting such a float to int is undefined in C++ and has to be handled before the
    // cast.
    const Case cases[] = {
        {100.0f, 5, 2, 5},  // the rule's own example
        {100.0f, 5, 1, 2},  // 2.5 goes to the even neighbour
        {100.0f, 5, 3, 8},  // 7.5 goes to 8
        {10.0f, 10, 1, 1},
        {100.0f, 0, 2, 0},             // 100 / 0 x 0 is not a number
        {1e30f, 1000, 1000, INT_MAX},  // saturates
        {-100.0f, 5, 2, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.divider << " " << c.written << " " << c.multiplier);
        TextMesh* mesh = nullptr;
        scene().Build([&](Scene& s) {
            GameObject& o = s.CreateObject("text");
            mesh = &o.AddComponent<TextMesh>();
            auto& f = o.AddComponent<FontAdjuster>();
            f.textMesh = mesh->Self<TextMesh>();
            f.divider = c.divider;
            f.textWritten = c.written;
            f.multiplier = c.multiplier;
        });
        // The adjuster gets a frame to do its work before the size is read.
        Frames(1);
        EXPECT_EQ(mesh->fontSize, c.size);
        scene().Clear();
    }
}

// ---- The six themes in the game scene -----------------------------------------------------------------

class GameSceneThemesTest : public EngineTest {
protected:
    // The number takes two ways into the scene: through the store to the theme manager, and
    // through ThemeFor to the colours of the field. Both have to cope with values outside the
    // table. The field is built first because the themes need its ground.
    void BuildField(int stored) {
        engine->settings().SetInt(keys::Theme, stored);
        scene().Build([&](Scene& s) {
            const fx::EffectTemplates effects = fx::MakeEffectTemplates();
            field = BuildFpsField(s, palette::ThemeFor(stored), effects);
            manager = &AddThemes(s, field.ground);
        });
    }
    // Looks only at the direct children of "Themes", which are the groups. It needs BuildField to
    // have run, since the root object is used without a check.
    std::vector<std::string> ActiveThemeGroups() const {
        std::vector<std::string> on;
        const GameObject* root = engine->scene().Find("Themes");
        for (Transform* c : root->transform().children())
            if (c->gameObject().activeSelf()) on.push_back(c->gameObject().name);
        return on;
    }

    FpsField field;
    ThemeManager* manager = nullptr;
};

TEST_F(GameSceneThemesTest, EachThemeShowsItsOwnGroupSkyAndSign) {
    // Collects the top and horizon colours of each theme. The final count equals the number of
    // themes only if no two of them share both.
    std::set<std::vector<float>> skies;
    for (int t = 0; t < themes::kCount; ++t) {
        SCOPED_TRACE(t);
        BuildField(t);
        const themes::ThemeDef& theme = themes::Table()[static_cast<std::size_t>(t)];
        // The list must hold exactly this one name, so a second group left on fails the test as
        // well.
        EXPECT_EQ(ActiveThemeGroups(), std::vector<std::string>{theme.name});
        EXPECT_TRUE(SameSky(engine->presentation().sky, theme.sky));
        const Sky& sky = engine->presentation().sky;
        skies.insert({sky.top.r, sky.top.g, sky.top.b, sky.horizon.r, sky.horizon.g, sky.horizon.b});
        // One frame has to run before the font size and the shown texts are looked at.
        Frames(1);
        // The group's decor is drawn and its name sign carries the font rule's size.
        const GameObject* group = engine->scene().Find(theme.name);
        std::vector<MeshRenderer*> decor;
        group->GetComponentsInChildren(decor);
        EXPECT_GT(decor.size(), 30u);
        const TextMesh* sign = group->GetComponentInChildren<TextMesh>();
        ASSERT_NE(sign, nullptr);
        // The same size as the first row of the font rule's table.
        EXPECT_EQ(sign->fontSize, 5);
        // The shop sells the theme under the same name (the palette's).
        std::string shopName = palette::kThemes[static_cast<std::size_t>(t)].name;
        // The sign is in capitals while the palette's name need not be. The cast to unsigned char
        // is needed because toupper is undefined for negative values, which a plain char can hold.
        for (char& ch : shopName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(sign->text, shopName);
        bool shown = false;
        for (const ShownText& s : engine->presentation().ShownTexts()) shown |= s.name == "themeName";
        EXPECT_TRUE(shown);
        scene().Clear();
    }
    EXPECT_EQ(skies.size(), static_cast<std::size_t>(themes::kCount));
}

// The clouds belong to the theme's sky: under a dark sky they are dark too, never daytime white.
TEST_F(GameSceneThemesTest, CloudsTakeTheirThemesColourAndADarkSkyHasNoWhiteClouds) {
    // The weights add up to 1, so white gives 1 and black gives 0.
    const auto luma = [](glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    int dark = 0;
    for (int t = 0; t < themes::kCount; ++t) {
        SCOPED_TRACE(t);
        BuildField(t);
        const palette::Theme& theme = palette::kThemes[static_cast<std::size_t>(t)];
        int clouds = 0;
        for (const auto& o : engine->scene().objects()) {
            if (o->name != "cloud") continue;
            const MeshRenderer* r = o->GetComponent<MeshRenderer>();
            // Stops here if a cloud has no renderer, as the next lines read through the pointer.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->material->color, theme.cloud);
            if (luma(theme.skyTop) < 0.2f) {
                // Emission is added to the colour because a dark cloud that glows would still look
                // bright.
                EXPECT_LT(luma(glm::vec3(r->material->color)) + r->material->emission, 0.6f);
            }
            ++clouds;
        }
        // Without this a renamed cloud object would let the loop find nothing and pass.
        EXPECT_GT(clouds, 0);
        // The comparison adds 1 for a dark sky and 0 otherwise. The count is checked at the end,
        // since with no dark theme the brightness limit would never have been tested.
        dark += luma(theme.skyTop) < 0.2f;
        scene().Clear();
    }
    EXPECT_GE(dark, 1) << "the night theme is among them";
}

TEST_F(GameSceneThemesTest, AHostileStoredThemeDressesTheSceneAsThemeZero) {
    // 6 is the first number past the last theme and -1 the first one below zero; the other two are
    // the ends of the int range.
    for (const int stored : {-1, 6, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(stored);
        BuildField(stored);
        EXPECT_EQ(ActiveThemeGroups(), std::vector<std::string>{themes::Table()[0].name});
        EXPECT_TRUE(SameSky(engine->presentation().sky, themes::Table()[0].sky));
        // Two more frames show that the fallback also holds while the scene runs, not only while
        // it is built.
        Frames(2);
        scene().Clear();
    }
}

TEST_F(GameSceneThemesTest, ThePlatformVariantCoversTheGroundAndItsStripesWithTheThemesSurfaces) {
    // Ten games are enough for variants to be drawn. The test looks at what the component was
    // given and not at what it drew, so the chance of about one in three does not matter here.
    engine->settings().SetInt(keys::GamesPlayed, 10);
    BuildField(4);
    const Theme1* variant = engine->scene().FindFirst<Theme1>();
    ASSERT_NE(variant, nullptr);
    ASSERT_EQ(variant->mats.size(), static_cast<std::size_t>(themes::kPlatformVariants));
    EXPECT_EQ(variant->newDusPart.size(), variant->mats.size());
    // Ties the list to the stored theme: variant 0 of theme 4 has to carry theme 4's first
    // surface.
    EXPECT_EQ(variant->mats[0]->color, themes::Table()[4].platforms[0].surface);
    // It must be the very component of the field's ground, or new dust would go to something the
    // player never lands on.
    EXPECT_EQ(variant->ground.get(), field.ground->GetComponent<Ground>());
    // The ground itself and its five stripes.
    EXPECT_EQ(variant->platforms.size(), 6u);
}

TEST_F(GameSceneThemesTest, TheLevelMusicOfEachThemeIsTheTablesGroup) {
    auto sound = [](const char* name) {
        Sound s;
        s.name = name;
        return s;
    };
    for (int t = 0; t < themes::kCount; ++t) {
        SCOPED_TRACE(t);
        // The started sounds pile up within an engine, so each theme needs a new one for the count
        // of exactly one to mean anything.
        ResetSharedValues();
        engine = FreshEngine();
        engine->settings().SetInt(keys::Theme, t);
        scene().Build([&](Scene& s) {
            // Menu music and both loops are on offer, so a wrong choice would show up as a
            // different name.
            s.CreateObject("AudioManager").AddComponent<AudioManager>().sounds = {
                sound("MainMenu"), sound("Loop1"), sound("Loop2")};
            s.CreateObject("gameManager").AddComponent<GameManager>();
        });
        const auto& started = engine->telemetry().soundsStarted;
        const std::string music = themes::Table()[static_cast<std::size_t>(t)].music;
        EXPECT_EQ(started.count(music), 1u) << music;
        // One name in the map means that no other track started beside the theme's own.
        EXPECT_EQ(started.size(), 1u);
        engine->scene().Clear();
    }
}

TEST_F(GameSceneThemesTest, EveryThemeGivesTheVirusAMaterialAndBurstForEachColour) {
    const ThemeVirusLooks looks = MakeThemeVirusLooks();
    // A bare Virus outside any scene is enough, as only its lists are filled and read.
    Virus virus;
    FillVirusThemeLists(virus, looks);
    // The lists are separate fields, so pointers to them let the loop go by theme index: index 0
    // is T1 and index 5 is T6.
    const std::vector<MaterialRef>* materials[] = {&virus.modelMaterialsT1, &virus.modelMaterialsT2,
                                                   &virus.modelMaterialsT3, &virus.modelMaterialsT4,
                                                   &virus.modelMaterialsT5, &virus.modelMaterialsT6};
    const std::vector<TemplateRef>* bursts[] = {&virus.deadParticlesT1, &virus.deadParticlesT2,
                                                &virus.deadParticlesT3, &virus.deadParticlesT4,
                                                &virus.deadParticlesT5, &virus.deadParticlesT6};
    // The colour index is drawn over the first list, so every theme needs at least as many entries.
    const std::size_t colours = virus.modelMaterialsT1.size();
    ASSERT_GT(colours, 1u);
    std::set<MaterialRef> distinct;
    for (std::size_t t = 0; t < themes::kCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_GE(materials[t]->size(), colours);
        EXPECT_GE(bursts[t]->size(), colours);
        for (std::size_t c = 0; c < colours; ++c) {
            // Entry c has to match the palette's virus colour c, as one colour index picks both
            // the material and the burst.
            EXPECT_EQ((*materials[t])[c]->color, palette::kThemes[t].virus[c]);
            ASSERT_NE((*bursts[t])[c], nullptr);
            distinct.insert((*materials[t])[c]);
        }
    }
    // Counts handles, so a material shared between two themes or two colours would make the set
    // too small.
    EXPECT_EQ(distinct.size(), colours * themes::kCount);
    // A burst plays where it is spawned and cleans up after itself.
    GameObject& burst = scene().Spawn(*(*bursts[5])[0], {0, 1, 0});
    const Ref<GameObject> alive = burst.Self();
    // The burst must still be there after 0.1 seconds and be gone by 3.1. The Ref makes the second
    // question possible, since the plain reference is dead by then.
    RunFor(0.1);
    EXPECT_TRUE(alive);
    RunFor(3.0);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace gf::test
