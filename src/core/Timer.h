#pragma once
// High-resolution timer and time points. Durations are milliseconds in doubles.
//
//   sys::TimePoint before(sys::MainTimer);
//   ... work ...
//   double ms = sys::TimePoint(sys::MainTimer) - before;
#include <cstdint>

namespace sys {

class Timer {
public:
    // Throws NyException("Kein ausreichend genauer Timer vorhanden", "sys::Timer")
    // when the system has no high-resolution counter.
    Timer();

    double GetMilliseconds() const;
    float GetMillisecondsF() const;
    uint64_t GetTicks() const;

    double _SecondsPerTick;
    uint64_t _Frequency;
    uint64_t _Start;

protected:
    Timer(uint64_t pFrequency, uint64_t pStart);  // for tests with a known frequency
};

class TimePoint {
public:
    explicit TimePoint(const Timer* pTimer);
    TimePoint(const TimePoint& pOther) = default;
    TimePoint& operator=(const TimePoint& pOther) = default;

    void SetTicks(const uint64_t& pTicks);
    // Milliseconds from pEarlier to this one; the tick difference is taken modulo 2^64.
    double operator-(const TimePoint& pEarlier) const;

    bool operator>(const TimePoint& p) const { return _Ticks > p._Ticks; }
    bool operator<(const TimePoint& p) const { return _Ticks < p._Ticks; }
    bool operator<=(const TimePoint& p) const { return _Ticks <= p._Ticks; }
    bool operator>=(const TimePoint& p) const { return _Ticks >= p._Ticks; }
    bool operator==(const TimePoint& p) const { return _Ticks == p._Ticks; }
    bool operator!=(const TimePoint& p) const { return _Ticks != p._Ticks; }

    const Timer* _Timer;
    uint64_t _Ticks;
};

// The program's shared timer, created first at start-up and deleted last.
extern Timer* MainTimer;

}  // namespace sys
