// Scenes: the ordered scene list, loading by number at once and by name in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Scene;

struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

/// A background load in progress: progress runs 0 to 0.9 while loading; done once the new scene is in.
struct LoadOperation {
    float progress = 0.0f;
    bool done = false;
};

class Scenes {
public:
    explicit Scenes(Scene& scene) : scene_(scene) {}

    void SetList(std::vector<SceneEntry> list) { list_ = std::move(list); }
    const std::vector<SceneEntry>& list() const { return list_; }
    int IndexOf(const std::string& name) const;

    /// Position of the active scene in the list (-1 before any load).
    int activeIndex() const { return active_; }
    const std::string& activeName() const;

    /// Replaces the scene with list entry `index` at the end of this frame. False if there is no such entry.
    bool Load(int index);
    bool Load(const std::string& name);
    /// Starts a background load; the scene is replaced at the end of the frame in which it completes.
    std::shared_ptr<const LoadOperation> LoadInBackground(const std::string& name);
    /// Frames a background load takes (its progress steps evenly to 0.9 meanwhile).
    int backgroundFrames = 12;

    /// Engine side: advances a background load and replaces the scene when one is due. Returns true when the
    /// scene was replaced.
    bool ApplyPending();
    /// Builds entry `index` now (start-up).
    bool LoadNow(int index);

private:
    Scene& scene_;
    std::vector<SceneEntry> list_;
    int active_ = -1;
    int pending_ = -1;
    std::shared_ptr<LoadOperation> background_;
    int backgroundIndex_ = -1;
    int backgroundFramesDone_ = 0;
};

}  // namespace gf
