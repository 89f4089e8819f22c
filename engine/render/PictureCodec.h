#pragma once
// PNG and JPEG straight through libpng and libjpeg, without SDL_image: decoding
// runs on the texture cache's worker thread, and these touch no shared state
// (SDL_image's loaders update a global on every call). Pixels are always
// ARGB8888, the one layout every renderer upload takes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// Decoded pixels: a surface of the SDL library, which picture decoding is built on.
// Everything above the decoders names them this way.
using Pixels = ::SDL_Surface;

struct PictureHeader {
    int width = 0;
    int height = 0;
    // JPEG has no alpha, so its pictures are opaque without looking at a pixel.
    bool opaqueFormat = false;
};

// The picture's size from the first bytes of its file, without decoding it.
bool ReadPictureHeader(const std::string& fullPath, PictureHeader& out);
bool ParsePictureHeader(const uint8_t* data, size_t size, PictureHeader& out);

// Decodes PNG or JPEG bytes; null when they are neither or are damaged.
// `opaque` (optional) is set when every pixel has full alpha. Safe on any thread.
SDL_Surface* DecodePictureBytes(const uint8_t* data, size_t size, bool* opaque = nullptr);

// Half the size each way (odd sizes round up), a 2 x 2 box filter weighted by
// alpha so transparent neighbours do not darken edges; ARGB8888 both ways.
void HalvePixels(const uint32_t* src, int srcPitch, int w, int h, uint32_t* dst, int dstPitch);
SDL_Surface* HalveSurface(SDL_Surface* full);

// Writes an ARGB8888 (or any) surface as PNG with zlib level `level`; level 1
// costs a tenth of the default and the pixels are the same.
bool WritePNG(SDL_Surface* surface, const std::string& path, int level = 1);

// Encodes a surface as JPEG in memory (baseline, 4:2:0, `quality` 1-100), so the
// file can go through the file layer's atomic write: a path never opened here
// cannot be turned into a symlink to one of the player's files.
bool EncodeJPEG(SDL_Surface* surface, int quality, std::vector<uint8_t>& out);

}  // namespace engine
