#pragma once
// A seeded generator with its own arithmetic, so the demo data is the same on every platform and library
// (the standard distributions are not specified bit for bit).
#include <cstdint>
#include <string>
#include <vector>

namespace hq::demo {

class DemoRandom {
  public:
    explicit DemoRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi].
    int between(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[next() % from.size()];
    }
    // Two decimals, in [lo, hi].
    double money(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(between(0, 10000)) / 10000.0;
    }

  private:
    std::uint64_t state_;
};

}  // namespace hq::demo
