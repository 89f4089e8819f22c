/*
 * Turns float tracks into files on disk, either MP3 through LAME or 16-bit PCM WAV. Both writers
 * limit samples to -1..1 first and report failure by returning false. The MP3 path configures the
 * encoder before opening the file, then streams chunks, flushes the encoder and fills in the tag
 * last, while the WAV path builds the whole file in memory and writes it in one go.
 */
#include "tools/assetgen/sound/Encode.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace assetgen::sound {

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};
using Lame = std::unique_ptr<lame_global_flags, LameCloser>;

Track clipped(const Track& t) {
    Track out(t.size());
    std::transform(t.begin(), t.end(), out.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    return out;
}

// Zero bytes counts as success, because LAME returns 0 while it is still collecting samples for a
// frame. Negative values pass too, so callers test for encoder errors first.
bool writeAll(FILE* f, const unsigned char* data, int bytes) {
    return bytes <= 0 || std::fwrite(data, 1, static_cast<size_t>(bytes), f) == static_cast<size_t>(bytes);
}

// Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00.
void putLE(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

bool writeMp3(const std::string& path, const Track& left, const Track* right, int kbps) {
    const bool stereo = right != nullptr;
    // The encode loop runs on the left length and reads the right at the same offsets.
    if (stereo && right->size() != left.size()) return false;

    Lame gf(lame_init());
    if (!gf) return false;
    lame_set_in_samplerate(gf.get(), kRate);
    lame_set_out_samplerate(gf.get(), kRate);
    lame_set_num_channels(gf.get(), stereo ? 2 : 1);
    lame_set_mode(gf.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_brate(gf.get(), kbps);
    lame_set_quality(gf.get(), 3);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // No ID3 tag: the file is nothing but frames, and the tag frame is the first of them.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) return false;

    // The tag is written by seeking back to the start, so the file is opened for update.
    File f(std::fopen(path.c_str(), "w+b"));
    if (!f) return false;

    const Track l = clipped(left);
    const Track r = stereo ? clipped(*right) : Track();
    constexpr int kChunk = 8192;
    // LAME's stated worst case for one call, 1.25 times the samples plus 7200: 17440 bytes here.
    std::vector<unsigned char> buffer(static_cast<size_t>(kChunk * 5 / 4 + 7200));
    for (size_t at = 0; at < l.size(); at += kChunk) {
        const int n = static_cast<int>(std::min<size_t>(kChunk, l.size() - at));
        const int bytes = lame_encode_buffer_ieee_float(gf.get(), l.data() + at, stereo ? r.data() + at : nullptr, n,
                                                        buffer.data(), static_cast<int>(buffer.size()));
        if (bytes < 0 || !writeAll(f.get(), buffer.data(), bytes)) return false;
    }
    // Drains the samples still held in the encoder; without it the end of the sound is lost.
    const int tail = lame_encode_flush(gf.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0 || !writeAll(f.get(), buffer.data(), tail)) return false;
    // Write errors on the frames surface here, before the tag call, which returns no status.
    if (std::fflush(f.get()) != 0) return false;
    lame_mp3_tags_fid(gf.get(), f.get());
    return std::fflush(f.get()) == 0;
}

bool writeWav(const std::string& path, const Track& mono) {
    const uint32_t dataBytes = static_cast<uint32_t>(mono.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    putLE(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLE(out, 16, 4);          // fmt chunk size
    putLE(out, 1, 2);           // PCM
    putLE(out, 1, 2);           // mono
    putLE(out, kRate, 4);
    putLE(out, kRate * 2, 4);   // byte rate
    putLE(out, 2, 2);           // block align
    putLE(out, 16, 2);          // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLE(out, dataBytes, 4);
    for (float s : mono) {
        // Scaling by 32767 keeps +1.0 inside int16_t; -1.0 becomes -32767, stored as 01 80.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        putLE(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFFu, 2);
    }
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    return writeAll(f.get(), out.data(), static_cast<int>(out.size())) && std::fflush(f.get()) == 0;
}

}  // namespace assetgen::sound
