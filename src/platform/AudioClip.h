// A sound's PCM data: mono 16-bit samples at a sample rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gf {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;             ///< samples per second
    std::vector<std::int16_t> samples;  ///< mono

    /// Length in seconds at pitch 1; 0 for an empty clip or a sample rate that is not positive.
    double Seconds() const {
        if (sampleRate <= 0) return 0.0;
        return static_cast<double>(samples.size()) / sampleRate;
    }
};

}  // namespace gf
