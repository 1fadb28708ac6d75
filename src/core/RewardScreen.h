// RewardScreen: what the ad service sees of the death screen: the panel a finished coin-reward video opens.
#pragma once

#include "platform/Component.h"

namespace gf {

class RewardScreen : public Component {
public:
    /// Shows the panel that pays the coin reward.
    virtual void ShowRewardPanel() = 0;
};

}  // namespace gf
