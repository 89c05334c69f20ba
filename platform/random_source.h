// The pseudo-random numbers the slideshow draws.
#pragma once

namespace velk::forms {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Mixes the system clock into the generator.
    virtual void Randomize() = 0;
    // The next number r with 0 <= r < 1.
    virtual float Rnd() = 0;
};

}  // namespace velk::forms
