// LocalAdOptions: how the local test ad service behaves — which placements are ready, how shown ads end, how
// long loads and ads take — and the parser of its `--ads` text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AdServices.h"

namespace gf {

struct LocalAdOptions {
    /// Every placement is ready from the start (else only those in `ready`).
    bool allReady = true;
    std::vector<std::string> ready;
    /// How every shown ad that runs its course ends.
    AdResult result = AdResult::Finished;
    /// Real seconds from a load request until the ad is there; negative: loads never fill.
    double loadSeconds = 0.5;
    /// Real seconds a shown ad stays on screen.
    double showSeconds = 3.0;

    /// Whether `placement` is ready before anything was loaded.
    bool ReadyAtStart(std::string_view placement) const;
};

/// Parses comma-separated settings, e.g. "ready=all,result=finished":
///   ready=all | none | name+name+...     placements ready from the start
///   result=finished | skipped | failed   how shown ads end
///   load=SECONDS | never                 delay of a load (0 to 3600)
///   show=SECONDS                         time an ad is on screen (0 to 3600)
/// Empty text gives the defaults. A setting that cannot be read keeps its default and adds one line to
/// `errors` (when given).
LocalAdOptions ParseLocalAdOptions(std::string_view text, std::vector<std::string>* errors = nullptr);

}  // namespace gf
