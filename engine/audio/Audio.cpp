#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudio.h"

namespace engine::audio {

namespace {
std::unique_ptr<Audio>& slot() {
    static std::unique_ptr<Audio> backend = std::make_unique<null::NullAudio>();
    return backend;
}
}  // namespace

Audio& get() { return *slot(); }

void install(std::unique_ptr<Audio> backend) {
    if (backend) slot() = std::move(backend);
}

}  // namespace engine::audio
