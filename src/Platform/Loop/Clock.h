#pragma once
// Clocks the player loop reads frame deltas from: a manual (virtual) clock for tests and
// headless runs, which moves only when told to, and a real monotonic clock for the window.
#include <chrono>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock's own start.
    virtual double Now() const = 0;
};

class ManualClock final : public Clock {
public:
    double Now() const override { return _now; }
    void Advance(double aSeconds) { _now += aSeconds; }
    void Set(double aSeconds) { _now = aSeconds; }

private:
    double _now = 0.0;
};

class RealClock final : public Clock {
public:
    RealClock() : _start(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start;
};

} // namespace Platform
