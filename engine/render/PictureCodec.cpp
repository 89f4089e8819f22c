#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// A JPEG's frame header normally sits in its first few kilobytes; large EXIF
// blocks can push it further, and then the whole file is read.
constexpr size_t kHeaderProbe = 64 * 1024;
// Limits that keep a damaged header from asking for absurd surfaces.
constexpr int kMaxSide = 16384;

bool isPng(const uint8_t* data, size_t size) { return size >= 8 && std::memcmp(data, kPngSignature, 8) == 0; }
bool isJpeg(const uint8_t* data, size_t size) { return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF; }
uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
bool sane(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// --- PNG ---------------------------------------------------------------------

struct PngInput {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

[[noreturn]] void pngFail(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void pngWarn(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (in->size - in->pos < n) png_error(png, "truncated");
    std::memcpy(out, in->data + in->pos, n);
    in->pos += n;
}

// No C++ object with a destructor lives between setjmp and a longjmp to it.
SDL_Surface* decodePng(const uint8_t* data, size_t size, bool* opaque) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarn);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    PngInput input{data, size, 0};
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    png_set_read_fn(png, &input, pngRead);
    png_read_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info));
    const int h = static_cast<int>(png_get_image_height(png, info));
    if (!sane(w, h)) png_error(png, "size");
    const int colorType = png_get_color_type(png, info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // ARGB8888 is B, G, R, A in memory on a little-endian machine.
    png_set_bgr(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) png_error(png, "memory");
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(h)));
    if (!rows) png_error(png, "memory");
    for (int y = 0; y < h; ++y) rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    SDL_Surface* result = surface;
    if (opaque) {
        bool all = true;
        for (int y = 0; y < h && all && hasAlpha; ++y) {
            const auto* p = static_cast<const uint8_t*>(result->pixels) + y * result->pitch;
            for (int x = 0; x < w; ++x)
                if (p[4 * x + 3] != 0xFF) {
                    all = false;
                    break;
                }
        }
        *opaque = all;
    }
    return result;
}

// --- JPEG --------------------------------------------------------------------

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr) {}

SDL_Surface* decodeJpeg(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.mgr.output_message = jpegQuiet;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // libjpeg-turbo writes B, G, R, 255 straight into the surface's rows.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    if (!sane(w, h)) jpegFail(reinterpret_cast<j_common_ptr>(&info));
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) jpegFail(reinterpret_cast<j_common_ptr>(&info));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) + info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

bool jpegHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const size_t length = be16(data + i + 2);
        if (length < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > size) return false;
            out.height = be16(data + i + 5);
            out.width = be16(data + i + 7);
            out.opaqueFormat = true;
            return sane(out.width, out.height);
        }
        i += 2 + length;
    }
    return false;
}

}  // namespace

bool ParsePictureHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    if (isPng(data, size)) {
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        out.width = static_cast<int>(be32(data + 16));
        out.height = static_cast<int>(be32(data + 20));
        out.opaqueFormat = false;
        return sane(out.width, out.height);
    }
    if (isJpeg(data, size)) return jpegHeader(data, size, out);
    return false;
}

bool ReadPictureHeader(const std::string& fullPath, PictureHeader& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> head(kHeaderProbe);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (ParsePictureHeader(head.data(), head.size(), out)) return true;
    if (!isJpeg(head.data(), head.size()) || head.size() < kHeaderProbe) return false;
    // The frame header lies past the probe: read on to the end.
    std::vector<uint8_t> rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    head.insert(head.end(), rest.begin(), rest.end());
    return ParsePictureHeader(head.data(), head.size(), out);
}

SDL_Surface* DecodePictureBytes(const uint8_t* data, size_t size, bool* opaque) {
    if (!data) return nullptr;
    if (isPng(data, size)) return decodePng(data, size, opaque);
    if (isJpeg(data, size)) {
        SDL_Surface* s = decodeJpeg(data, size);
        if (s && opaque) *opaque = true;
        return s;
    }
    return nullptr;
}

bool WritePNG(SDL_Surface* surface, const std::string& path, int level) {
    if (!surface) return false;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (argb != surface) SDL_FreeSurface(argb);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_bytep* volatile rows = nullptr;
    bool ok = false;
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, level);
        png_set_IHDR(png, info, static_cast<png_uint_32>(argb->w), static_cast<png_uint_32>(argb->h), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_bgr(png);
        rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(argb->h)));
        if (!rows) png_error(png, "memory");
        for (int y = 0; y < argb->h; ++y) rows[y] = static_cast<png_bytep>(argb->pixels) + y * argb->pitch;
        png_write_image(png, rows);
        png_write_end(png, nullptr);
        ok = true;
    }
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    std::free(rows);
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    if (argb != surface) SDL_FreeSurface(argb);
    return ok;
}

}  // namespace engine
