#include "platform/Presentation.h"

#include "platform/Engine.h"

namespace gf {

void Presentation::Present() { (void)engine_; }

}  // namespace gf
