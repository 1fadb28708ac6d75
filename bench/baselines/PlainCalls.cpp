// The baseline's loop, apart from the tickers' classes: from here the compiler knows no target of the call,
// so it can neither inline nor guess one.
#include "baselines/PlainTickers.h"

namespace gf::bench {

void CallEach(const std::vector<PlainTicker*>& list) {
    for (PlainTicker* p : list) p->OnFrame();
}

}  // namespace gf::bench
