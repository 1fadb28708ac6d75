// GunModels: receiver, barrels, grip and extras, sized from the gun table.
#include "content/models/GunModels.h"

#include <cmath>
#include <memory>

#include "content/kit/Emitters.h"
#include "content/kit/ModelKit.h"
#include "content/tuning/Palette.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"

namespace gf {

namespace {

// Cylinders stand along y; a barrel lies along z.
constexpr glm::vec3 kAlongZ{90.0f, 0.0f, 0.0f};

}  // namespace

// Assembles the gun under one root, working outwards from the receiver centred at the origin: the
// other parts are placed from its half sizes, so a new body size in the gun table moves them
// along. The index only goes into the object names. The returned pointers refer to objects created
// in the scene.
GunModel BuildGunModel(Scene& scene, Transform& parent, const guns::GunDef& gun, int index) {
    const std::string n = std::to_string(index);
    const guns::GunShape& s = gun.shape;
    const auto box = MakeBox();
    const auto cylinder = MakeCylinder(18);
    const MaterialRef body = MakeMaterial(std::string(gun.name) + " body", gun.colour, 0.5f);
    const MaterialRef accent = MakeMaterial(std::string(gun.name) + " accent", gun.accent, 0.6f, 0.25f);
    const MaterialRef metal = MakeMaterial("gun metal", palette::kGunMetal, 0.7f);
    const MaterialRef grip = MakeMaterial("gun grip", palette::kGunGrip, 0.2f);

    GunModel out;
    GameObject& model = scene.CreateObject("gunModels" + n, &parent);
    out.model = &model;
    Transform& m = model.transform();

    // Rail, grip and stock offsets are half the receiver plus a bit of the part itself. The 0.04
    // high rail is raised by 0.02 and so rests exactly on top.
    kit::AddPart(m, "receiver", box, body, {0.0f, 0.0f, 0.0f}, s.body);
    // A lighter top rail reads as detail at a glance.
    kit::AddPart(m, "rail", box, metal, {0.0f, 0.5f * s.body.y + 0.02f, 0.0f},
                 {0.5f * s.body.x, 0.04f, 0.9f * s.body.z});
    kit::AddPart(m, "grip", box, grip, {0.0f, -0.5f * s.body.y - 0.12f, -0.28f * s.body.z},
                 {0.6f * s.body.x, 0.3f, 0.14f}, EulerToQuat(-15.0f, 0.0f, 0.0f));
    // Half of the 0.24 length is added behind the receiver, so the stock's front face meets its
    // rear face.
    kit::AddPart(m, "stock", box, body, {0.0f, -0.03f, -0.5f * s.body.z - 0.12f},
                 {0.8f * s.body.x, 0.7f * s.body.y, 0.24f});

    // Barrels start at the receiver's front face. A cylinder is placed by its middle, hence the
    // half length in barrelZ.
    const float front = 0.5f * s.body.z;
    const float barrelZ = front + 0.5f * s.barrelLength;
    // A gun with zero or negative barrels in the table still gets one.
    const int barrels = s.barrels < 1 ? 1 : s.barrels;
    // Slightly more than a barrel's diameter of 2 radii, which leaves a gap of 0.2 radii between
    // neighbours.
    const float spread = 2.2f * s.barrelRadius;
    for (int b = 0; b < barrels; ++b) {
        // Centres the row on x = 0. Two barrels of radius 0.05 have a spread of 0.11 and land at
        // -0.055 and 0.055; a single one lands at 0.
        const float x = (static_cast<float>(b) - 0.5f * static_cast<float>(barrels - 1)) * spread;
        // The length goes in y because the scale applies along the cylinder's own axis, before the
        // turn to z.
        const glm::vec3 d{2.0f * s.barrelRadius, s.barrelLength, 2.0f * s.barrelRadius};
        kit::AddPart(m, "barrel", cylinder, metal, {x, 0.05f, barrelZ}, d, EulerToQuat(kAlongZ));
        kit::AddPart(m, "tip", cylinder, accent, {x, 0.05f, front + s.barrelLength},
                     {2.6f * s.barrelRadius, 0.06f, 2.6f * s.barrelRadius}, EulerToQuat(kAlongZ));
        // Three rings at 0.2, 0.4 and 0.6 of the barrel's length, wider than the barrel so that
        // they stand out.
        if (s.fins)
            for (int f = 0; f < 3; ++f)
                kit::AddPart(m, "fin", cylinder, accent,
                             {x, 0.05f, front + 0.2f * s.barrelLength * static_cast<float>(f + 1)},
                             {3.4f * s.barrelRadius, 0.03f, 3.4f * s.barrelRadius}, EulerToQuat(kAlongZ));
    }
    if (s.scope) {
        kit::AddPart(m, "scope", cylinder, metal, {0.0f, 0.5f * s.body.y + 0.1f, 0.05f},
                     {0.09f, 0.36f, 0.09f}, EulerToQuat(kAlongZ));
        // The scope ends at 0.05 + 0.18 = 0.23, and the 0.02 thick lens centred at 0.24 starts
        // right there, capping it.
        kit::AddPart(m, "lens", cylinder, accent, {0.0f, 0.5f * s.body.y + 0.1f, 0.24f}, {0.1f, 0.02f, 0.1f},
                     EulerToQuat(kAlongZ));
    }
    if (s.magazine)
        kit::AddPart(m, "magazine", box, metal, {0.0f, -0.5f * s.body.y - 0.14f, 0.12f * s.body.z},
                     {0.5f * s.body.x, 0.3f, 0.12f}, EulerToQuat(10.0f, 0.0f, 0.0f));
    // The turn about z lays the cylinder's axis across the gun, so its y size is the drum's width
    // from side to side.
    if (s.drum)
        kit::AddPart(m, "drum", cylinder, accent, {0.0f, -0.5f * s.body.y - 0.08f, 0.1f * s.body.z},
                     {0.22f, 0.9f * s.body.x, 0.22f}, EulerToQuat(0.0f, 0.0f, 90.0f));

    GameObject& muzzle = scene.CreateObject("bulletPoses" + n, &m);
    // The tip ring reaches 0.03 past the barrel's end, so 0.05 puts the shot's origin just clear
    // of it. With several barrels it stays on the centre line.
    muzzle.transform().localPosition = {0.0f, 0.05f, front + s.barrelLength + 0.05f};
    out.muzzle = &muzzle;
    GameObject& flash = scene.CreateObject("muzzleFlashs" + n, &muzzle.transform());
    // The emitter's cone opens along its +y; turned so it opens along the barrel.
    flash.transform().localRotation = EulerToQuat(kAlongZ);
    auto& effect = flash.AddComponent<ParticleEffect>();
    effect.settings = fx::MuzzleFlash(gun.accent);
    out.flash = &effect;

    model.SetActive(false);
    return out;
}

// Unlike the table guns, all sizes here are fixed, and there is no muzzle point or flash.
MachineGunModel BuildMachineGun(Scene& scene, Transform& parent) {
    const auto box = MakeBox();
    const auto cylinder = MakeCylinder(14);
    const MaterialRef metal = MakeMaterial("minigun metal", palette::kGunMetal, 0.8f);
    const MaterialRef gold = MakeMaterial("minigun band", palette::kGold, 0.6f, 0.2f);
    MachineGunModel out;
    GameObject& gun = scene.CreateObject("machineGun", &parent);
    Transform& g = gun.transform();
    kit::AddPart(g, "housing", cylinder, metal, {0.0f, 0.0f, 0.0f}, {0.34f, 0.6f, 0.34f},
                 EulerToQuat(kAlongZ));
    for (int i = 0; i < 6; ++i) {
        // Six barrels at 60 degree steps around the z axis. Neighbours are 0.09 apart and 0.06
        // thick; barrel 1 sits at about (0.045, 0.078).
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f;
        kit::AddPart(g, "barrel", cylinder, metal, {0.09f * std::cos(a), 0.09f * std::sin(a), 0.6f},
                     {0.06f, 0.9f, 0.06f}, EulerToQuat(kAlongZ));
    }
    // The barrels reach 0.12 from the axis, so a band of radius 0.15 encloses all six.
    kit::AddPart(g, "band", cylinder, gold, {0.0f, 0.0f, 0.85f}, {0.3f, 0.06f, 0.3f}, EulerToQuat(kAlongZ));
    // The stand is a sibling of the gun, not its child, so moving or hiding the gun leaves it
    // alone; both have to be switched on separately.
    GameObject& stand = scene.CreateObject("mGStand", &parent);
    kit::AddPart(stand.transform(), "post", box, metal, {0.0f, -0.5f, -0.1f}, {0.12f, 0.8f, 0.12f});
    gun.SetActive(false);
    stand.SetActive(false);
    out.gun = &gun;
    out.stand = &stand;
    return out;
}

}  // namespace gf
