#pragma once
// Every engine-level test starts from the same place: no scenes, frame clock at
// zero counting whole frames, the calendar pinned, a fresh recording audio backend.
#include <cstdint>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"

inline void ResetEngineForTest(int64_t epoch) {
    engine::Director::get().reset();
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    engine::FrameClock::get().reset();
    engine::CalendarClock::get().set(epoch);
    // A test installs the backends a host would: the recording audio.
    engine::audio::install(std::make_unique<engine::audio::null::NullAudio>());
}
