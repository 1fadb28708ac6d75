// CountdownTick: a tick from its audio source each time a watched label changes (a time bomb's countdown).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gf {

class AudioSource;
class WorldText;

class CountdownTick : public Component {
public:
    Ref<WorldText> label;
    Ref<AudioSource> source;

    void OnLateFrame() override;

private:
    std::string shown_;
};

}  // namespace gf
