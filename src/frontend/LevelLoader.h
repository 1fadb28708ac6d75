// LevelLoader: loads a scene by name in the background behind a loading screen with a progress bar.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace gf {

class Label;
class Slider;

class LevelLoader : public Component {
public:
    /// Shown when a load begins.
    Ref<GameObject> loadingScreen;
    /// Activated when the background load starts.
    Ref<GameObject> allObjects;
    /// Progress bar, 0 to 1.
    Ref<Slider> slider;
    /// Progress as a percentage, e.g. "50%".
    Ref<Label> progressText;

    /// Shows the loading screen, waits 0.5 s of real time, resets the time scale to 1 and loads the named
    /// scene in the background; the new scene replaces this one when it is ready.
    void LoadLevel(const std::string& levelName);

private:
    Sequence LoadAsynchronously(std::string levelName);
};

}  // namespace gf
