// Template: a named recipe that builds an object hierarchy (components and their field values) to spawn.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace gf {

class GameObject;

struct Template {
    /// Name of the spawned root object.
    std::string name;
    /// Adds components, fields and children to the fresh root. Runs before any creation call.
    std::function<void(GameObject& root)> build;
    /// Rotation of a copy spawned without one.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Templates are shared between the fields that name them.
using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(GameObject&)> build,
                                glm::quat rotation = {1.0f, 0.0f, 0.0f, 0.0f}) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build), rotation});
}

}  // namespace gf
