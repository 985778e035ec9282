#pragma once
// Random numbers for the hello bytes and the demonstration value; tests give fixed ones.

#include <cstdint>
#include <random>

namespace tarvik {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number from 0 to bound - 1, uniformly; bound > 0.
    virtual uint32_t below(uint32_t bound) = 0;
    // Starts a fresh sequence from the clock.
    virtual void reseed() = 0;
};

class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();
    uint32_t below(uint32_t bound) override;
    void reseed() override;

private:
    std::mt19937 m_engine;
};

} // namespace tarvik
