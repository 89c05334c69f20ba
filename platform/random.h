// The pseudo-random generator behind Randomize and Rnd. Reseeding mixes the
// clock into the current state, so two reseeds within one clock tick still
// give different draws.
#pragma once

#include <cstdint>

namespace velk {

class ClockSeededRandom {
public:
    void Reseed(uint64_t clockTicks);
    // The next number r with 0 <= r < 1, with 24 bits of precision, so that
    // it is exact in single precision.
    float Next();

private:
    uint64_t state_ = 0x853C49E6748FEA9Bull;
};

}  // namespace velk
