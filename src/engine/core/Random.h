#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform random numbers.
class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Uniform in [0, 1).
    float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }
    // Uniform in [min, max] for floats.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform in [min, max) for integers; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
