/*
 * Converts tick counts of the platform clock into milliseconds, counting from the moment each
 * Timer is built; TimePoints store ticks and use their timer's seconds per tick for differences.
 */
#include "core/Timer.h"

#include "core/NyException.h"
#include "platform/Clock.h"

namespace sys {

Timer* MainTimer = nullptr;

Timer::Timer() {
    _Frequency = platform::ClockFrequency();
    // A frequency of zero would make seconds per tick infinite, so construction fails instead.
    if (_Frequency == 0)
        throw NyException("Kein ausreichend genauer Timer vorhanden", "sys::Timer");
    _Start = platform::ClockTicks();
    _SecondsPerTick = 1.0 / static_cast<double>(_Frequency);
}

Timer::Timer(uint64_t pFrequency, uint64_t pStart)
    : _SecondsPerTick(1.0 / static_cast<double>(pFrequency)), _Frequency(pFrequency), _Start(pStart) {}

uint64_t Timer::GetTicks() const { return platform::ClockTicks() - _Start; }

double Timer::GetMilliseconds() const {
    return static_cast<double>(GetTicks()) * _SecondsPerTick * 1000.0;
}

float Timer::GetMillisecondsF() const {
    return static_cast<float>(GetTicks()) * static_cast<float>(_SecondsPerTick) * 1000.0f;
}

TimePoint::TimePoint(const Timer* pTimer) : _Timer(pTimer), _Ticks(pTimer->GetTicks()) {}

void TimePoint::SetTicks(const uint64_t& pTicks) { _Ticks = pTicks; }

double TimePoint::operator-(const TimePoint& pEarlier) const {
    // With a frequency of 1,000,000, a difference of 2500 ticks gives 2500 × 0.000001 × 1000 = 2.5
    // ms.
    uint64_t diff = _Ticks - pEarlier._Ticks;  // wraps modulo 2^64 by design
    return static_cast<double>(diff) * _Timer->_SecondsPerTick * 1000.0;
}

}  // namespace sys
