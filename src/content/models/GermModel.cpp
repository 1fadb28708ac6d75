// GermModel: ball, two eyes with pupils.
#include "content/models/GermModel.h"

#include "content/tuning/Palette.h"

namespace gf {

// Builds a cartoon germ as a small object tree: a model object carrying the body mesh, two eyes
// under it, and a pupil under each eye. MakeGermLook makes the eye mesh and materials once, and
// BuildGermModel only hands them on, so germs built from one look share them. Eye and pupil
// offsets are fractions of the parent's size, so the face scales with the radius.
GermLook MakeGermLook() {
    GermLook look;
    look.eye = MakeSphere(12, 8);
    look.eyeWhite = MakeMaterial("eye", palette::kEyeWhite, 0.6f, 0.15f);
    look.pupil = MakeMaterial("pupil", palette::kPupil, 0.8f);
    return look;
}

GameObject& BuildGermModel(Scene& scene, Transform* parent, const GermLook& look,
                           const std::shared_ptr<const Mesh>& body, const MaterialRef& colour, float radius) {
    GameObject& model = scene.CreateObject("model", parent);
    model.transform().localScale = glm::vec3(2.0f * radius);
    auto& mesh = model.AddComponent<MeshRenderer>();
    mesh.mesh = body;
    mesh.material = colour;
    // In the model's unit space (ball radius 0.5).
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& eye = scene.CreateObject("eye", &model.transform());
        // This point is about 0.49 from the centre, just inside the ball's surface, so the eye
        // bulges out on the -z side.
        eye.transform().localPosition = {0.17f * side, 0.2f, -0.41f};
        eye.transform().localScale = glm::vec3(0.2f);
        auto& white = eye.AddComponent<MeshRenderer>();
        white.mesh = look.eye;
        white.material = look.eyeWhite;
        GameObject& pupil = scene.CreateObject("pupil", &eye.transform());
        // In the eye's own space: with a sphere of radius 0.5, the pupil reaches about 0.6 from
        // the eye's centre and so shows through the white.
        pupil.transform().localPosition = {0.0f, -0.05f, -0.32f};
        pupil.transform().localScale = glm::vec3(0.55f);
        auto& dark = pupil.AddComponent<MeshRenderer>();
        dark.mesh = look.eye;
        dark.material = look.pupil;
    }
    return model;
}

}  // namespace gf
