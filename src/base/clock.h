#pragma once

#include <cstdint>

namespace kavren {

// Milliseconds on a clock that only goes forward (not the time of day), for intervals.
std::int64_t monotonicMilliseconds();

struct ClockReading {
    int year = 0;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The date and time of day, from the system or, in tests, a fixed value.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockReading now() const = 0;
};

class SystemClock : public Clock {
  public:
    ClockReading now() const override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(ClockReading reading) : reading_(reading) {}
    ClockReading now() const override { return reading_; }
    void set(ClockReading reading) { reading_ = reading; }

  private:
    ClockReading reading_;
};

}  // namespace kavren
