#pragma once
// What the fuzz targets share: the invariant check, and the in-memory files a
// hostile machine can put at a path, chosen by one input byte.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/files/memory/MemoryFileSystem.h"

// A broken invariant is a finding: libFuzzer keeps the input that broke it.
#define REQUIRE(cond)                                                                   \
    do {                                                                                \
        if (!(cond)) {                                                                  \
            std::fprintf(stderr, "invariant broken at line %d: %s\n", __LINE__, #cond); \
            __builtin_trap();                                                           \
        }                                                                               \
    } while (0)

namespace fuzzfiles {

using Files = engine::files::memory::MemoryFileSystem;

// The kind of entry the low three bits of `b` ask for; 7 is none at all. Regular
// files come up three times in seven, as they are what matters most.
inline std::optional<Files::Kind> kindOf(uint8_t b) {
    static const Files::Kind kinds[] = {Files::Kind::Regular,   Files::Kind::Regular, Files::Kind::Regular,
                                        Files::Kind::Directory, Files::Kind::Fifo,    Files::Kind::Unreadable,
                                        Files::Kind::Failing};
    if ((b & 7) == 7) return std::nullopt;
    return kinds[b & 7];
}

inline bool sameEntry(const Files::Entry* a, const Files::Entry* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->kind == b->kind && a->size == b->size && a->bytes == b->bytes;
}

}  // namespace fuzzfiles
