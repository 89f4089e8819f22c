#pragma once
// Every engine-level test starts from the same place: no scenes, frame clock at
// zero counting whole frames, the calendar pinned.
#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/director/Director.h"

inline void ResetEngineForTest(int64_t epoch) {
    engine::Director::get().reset();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    engine::CalendarClock::get().set(epoch);
}
