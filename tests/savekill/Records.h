#pragma once
// The records the writer saves: record n is fully determined by n, which sits in
// the coin slot, so a reader can tell exactly which record a file should hold and
// spot a mix of two.
#include <cstdint>
#include <cstring>

#include "game/core/GameRecord.h"

inline S_GAME_RECORD killTestRecord(int32_t n) {
    S_GAME_RECORD record;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    uint32_t x = static_cast<uint32_t>(n) * 2654435761u + 1u;
    for (size_t i = 0; i < sizeof(record); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<uint8_t>(x);
    }
    record.values[VALUE_COIN] = n;
    return record;
}
