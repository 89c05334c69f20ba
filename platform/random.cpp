#include "platform/random.h"

namespace velk {
namespace {

// SplitMix64's finaliser: spreads every input bit over the whole word.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void ClockSeededRandom::Reseed(uint64_t clockTicks) { state_ = Mix(state_ ^ Mix(clockTicks)); }

float ClockSeededRandom::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    const uint64_t bits = Mix(state_) >> 40;  // 24 bits
    return static_cast<float>(bits) / 16777216.0f;
}

}  // namespace velk
