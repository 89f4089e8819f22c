#include "engine/audio/Audio.h"

#include <cstdio>
#include <cstdlib>

namespace engine::audio {

namespace {
std::unique_ptr<Audio>& slot() {
    static std::unique_ptr<Audio> backend;
    return backend;
}
}  // namespace

Audio& get() {
    // The hosts (window, headless runtime, test fixtures) install one before
    // anything plays; reaching here without one is a host that forgot.
    if (!slot()) {
        std::fprintf(stderr, "engine: no audio backend installed\n");
        std::abort();
    }
    return *slot();
}

bool hasBackend() { return slot() != nullptr; }

void install(std::unique_ptr<Audio> backend) {
    if (backend) slot() = std::move(backend);
}

}  // namespace engine::audio
