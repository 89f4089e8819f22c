/*
 * Reads picture sizes from PNG and JPEG headers, decodes both formats into ARGB8888 surfaces,
 * halves such surfaces and encodes them again. The leading bytes choose the format, not the file's
 * name. Errors inside libpng and libjpeg do not return: they jump back to the setjmp of the
 * function that set up the library, which releases what it holds and reports failure. The decoders
 * and the halving return surfaces that the caller must free.
 */
#include "engine/render/PictureCodec.h"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "engine/files/FileSystem.h"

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
// Zero and negative sides fail too, which catches 32-bit sizes that turned negative when narrowed
// to int.
bool sane(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// --- PNG ---------------------------------------------------------------------

struct PngInput {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// libpng requires that its error handler never return; the jump lands at the setjmp of the decode
// or write in progress.
[[noreturn]] void pngFail(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
void pngWarn(png_structp, png_const_charp) {}

void pngAppend(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    // pos never passes size, so the subtraction cannot wrap, whereas pos + n could overflow for a
    // huge n.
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
    // Volatile because both are assigned after setjmp; without it their values would be
    // indeterminate after a jump back, and the cleanup could free garbage or miss the surface.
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
    // A tRNS chunk gives transparency to a picture without an alpha channel, and png_set_expand
    // turns it into real alpha, so it counts as alpha here.
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    // Together these calls bring palette, grey, low-bit and 16-bit pictures to 8 bits per channel
    // in colour, so that one four-byte row layout fits them all.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // ARGB8888 is B, G, R, A in memory on a little-endian machine.
    png_set_bgr(png);
    // Without alpha the rows would have three bytes per pixel and would not line up with the
    // 32-bit surface; the filler adds a fourth of 255.
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run all passes of an interlaced picture; it has to be asked for before
    // png_read_update_info.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) png_error(png, "memory");
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(h)));
    if (!rows) png_error(png, "memory");
    // The rows point into the surface itself, stepping by its pitch since a row may be padded, so
    // libpng writes the pixels with no copy in between.
    for (int y = 0; y < h; ++y) rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    SDL_Surface* result = surface;
    // A picture with an alpha channel still counts as opaque when every alpha is 255. Without
    // alpha the loop is skipped, as the filler made every pixel opaque, and the first pixel below
    // 255 ends the search.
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
    // Must stay the first member: jpegFail casts libjpeg's pointer to this manager back to the
    // whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void jpegQuiet(j_common_ptr) {}

SDL_Surface* decodeJpeg(const uint8_t* data, size_t size) {
    jpeg_decompress_struct info;
    JpegError error;
    // Fills in the default handlers first, so the two replacements have to follow it. The default
    // error_exit would end the process.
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
    // The output colour space has to be set between the header, which resets it to a default, and
    // this call, which fixes the conversion. The output size is valid only from here on.
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    if (!sane(w, h)) jpegFail(reinterpret_cast<j_common_ptr>(&info));
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) jpegFail(reinterpret_cast<j_common_ptr>(&info));
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the next
    // row.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) + info.output_scanline * surface->pitch;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

// libjpeg's memory destination: it grows `data` with malloc as it writes.
struct JpegOutput {
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool encodeJpeg(SDL_Surface* argb, int quality, std::vector<uint8_t>& out) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.mgr.output_message = jpegQuiet;
    // Its address is handed to libjpeg before the jump point, so it holds what
    // libjpeg wrote even after an error jumps back.
    JpegOutput output;
    JpegOutput* volatile dest = &output;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(dest->data);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &dest->data, &dest->size);
    info.image_width = static_cast<JDIMENSION>(argb->w);
    info.image_height = static_cast<JDIMENSION>(argb->h);
    // ARGB8888 is B, G, R, A in memory on a little-endian machine; libjpeg-turbo
    // reads those rows as they are.
    info.input_components = 4;
    // The X byte is ignored, so alpha is dropped and a transparent pixel is written with whatever
    // colour it stores.
    info.in_color_space = JCS_EXT_BGRX;
    // The defaults are derived from in_color_space, so that must be set before, and the quality
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = static_cast<JSAMPROW>(argb->pixels) + info.next_scanline * static_cast<size_t>(argb->pitch);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Only after jpeg_finish_compress has flushed its buffer are the pointer and size final. The
    // buffer came from malloc, so it is copied out and freed by hand.
    out.assign(dest->data, dest->data + dest->size);
    std::free(dest->data);
    return true;
}

// Walks the segments from just after the two-byte start marker until a frame header gives the
// size. False also means that the data ended first, which ReadPictureHeader answers by reading
// more of the file.
bool jpegHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length after them; reading one would take the next
        // marker for a length.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so less than 2 is damaged and
        // the step is 2 + length: a segment at 2 with length 16 leads to 20.
        const size_t length = be16(data + i + 2);
        if (length < 2) return false;
        // C0 to CF are frame headers except C4, C8 and CC, which carry tables or are reserved;
        // their bytes would be misread as a size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The marker and length take four bytes and the precision one, so height is at i + 5
            // and width at i + 7, ending at i + 8.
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

// 1 / n in 16.16 for the alpha-weighted average below (n up to 4 x 255). Built at
// compile time: the decode worker may still be halving a picture while the process
// runs its exit handlers, and a table with a destructor would be gone under it.
constexpr std::array<uint32_t, 4 * 255 + 1> kReciprocal = [] {
    std::array<uint32_t, 4 * 255 + 1> t{};
    // Adding n / 2 rounds to nearest: n = 3 gives 65537 / 3 = 21845. Entry 0 stays 0 and is never
    // used, since four fully transparent pixels are handled before the lookup.
    for (size_t n = 1; n < t.size(); ++n) t[n] = static_cast<uint32_t>((65536 + n / 2) / n);
    return t;
}();

// A 2 x 2 box filter weighted by alpha, so transparent neighbours do not darken
// edges. Sheets are mostly fully transparent or fully opaque: those go fast.
void halveRows(const uint32_t* src, int srcPitch, int w, int h, uint32_t* dst, int dstPitch, int dw, int dh) {
    const auto& recip = kReciprocal;
    for (int y = 0; y < dh; ++y) {
        // Pitches are in pixels here, not bytes. The clamps repeat the last row or column of an
        // odd size: at width 5 the third output pixel reads column 4 twice.
        const uint32_t* r0 = src + std::min(2 * y, h - 1) * srcPitch;
        const uint32_t* r1 = src + std::min(2 * y + 1, h - 1) * srcPitch;
        uint32_t* out = dst + y * dstPitch;
        for (int x = 0; x < dw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint32_t p0 = r0[x0], p1 = r0[x1], p2 = r1[x0], p3 = r1[x1];
            // The top byte of the OR is 0 only if all four alphas are 0, and that of the AND is
            // 255 only if all four are 255, so two tests replace eight.
            const uint32_t alphaAnd = p0 & p1 & p2 & p3, alphaOr = p0 | p1 | p2 | p3;
            if ((alphaOr >> 24) == 0) {
                out[x] = 0;
                continue;
            }
            if ((alphaAnd >> 24) == 0xFF) {
                // Plain average, red and blue together, then green.
                const uint32_t rb = ((p0 & 0xFF00FF) + (p1 & 0xFF00FF) + (p2 & 0xFF00FF) + (p3 & 0xFF00FF) + 0x20002) >> 2;
                // Each sum of four bytes plus 2 for rounding needs ten bits, so red and blue
                // cannot run into each other in one word; the mask then drops the fractions.
                // Values 10, 10, 11 and 11 give 44 >> 2 = 11.
                const uint32_t g = ((p0 & 0xFF00) + (p1 & 0xFF00) + (p2 & 0xFF00) + (p3 & 0xFF00) + 0x200) >> 2;
                out[x] = 0xFF000000u | (rb & 0xFF00FF) | (g & 0xFF00);
                continue;
            }
            // One opaque pixel of red 255 beside three clear ones gives a = 255 and r = 65025.
            // With k = 257 the red comes out as 255 again, while alpha becomes 257 / 4 = 64: the
            // edge turns fainter, not darker.
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (uint32_t v : {p0, p1, p2, p3}) {
                const uint32_t pa = v >> 24;
                a += pa;
                r += ((v >> 16) & 0xFF) * pa;
                g += ((v >> 8) & 0xFF) * pa;
                b += (v & 0xFF) * pa;
            }
            const uint32_t k = recip[a];
            // The reciprocal may be rounded up, so a full channel can overshoot: at a = 1000, k is
            // 66 and 255 comes out as 257. Without the min it would spill into the next channel.
            out[x] = (((a + 2) / 4) << 24) | (std::min(255u, (r * k + 32768) >> 16) << 16) |
                     (std::min(255u, (g * k + 32768) >> 16) << 8) | std::min(255u, (b * k + 32768) >> 16);
        }
    }
}

}  // namespace

bool ParsePictureHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    if (isPng(data, size)) {
        // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at
        // 16 and the height at 20, which makes 24 bytes the least that will do.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        out.width = static_cast<int>(be32(data + 16));
        out.height = static_cast<int>(be32(data + 20));
        // The header's alpha information is not read here; whether the pixels are opaque is found
        // when they are decoded.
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
    // A head shorter than the probe is already the whole file, and a PNG has its size in the first
    // 24 bytes, so reading on could help only a long JPEG.
    if (!isJpeg(head.data(), head.size()) || head.size() < kHeaderProbe) return false;
    // The frame header lies past the probe: read on to the end.
    std::vector<uint8_t> rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    head.insert(head.end(), rest.begin(), rest.end());
    return ParsePictureHeader(head.data(), head.size(), out);
}

// Returns null for other formats and for damaged data, and then leaves opaque as it was. JPEG has
// no alpha, so it is reported opaque without a scan.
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
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_bytep* volatile rows = nullptr;
    volatile bool ok = false;
    // An error jumps back here with a nonzero value, which skips the block with ok still false.
    // Success and failure thus share the cleanup below, and ok and rows are volatile so that it
    // can read them after a jump.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        // Encoded in memory, then written through the atomic writer: a link planted
        // at the path is replaced, never followed.
        png_set_write_fn(png, &bytes, pngAppend, nullptr);
        png_set_compression_level(png, level);
        // One filter instead of trying all five per row: half the time, about the same size.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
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
    // Only a converted copy is freed; a surface that already had the right format is the caller's
    // own.
    if (argb != surface) SDL_FreeSurface(argb);
    std::string error;
    // A failed encode stops before the writer is called, so whatever was at the path stays as it
    // was.
    return ok && files::fileSystem().writeAtomically(path, bytes.data(), bytes.size(), error);
}

}  // namespace engine

namespace engine {

// Sizes round up, so 5 x 3 becomes 3 x 2, and dst must have room for that. Both pitches count
// pixels.
void HalvePixels(const uint32_t* src, int srcPitch, int w, int h, uint32_t* dst, int dstPitch) {
    halveRows(src, srcPitch, w, h, dst, dstPitch, (w + 1) / 2, (h + 1) / 2);
}

SDL_Surface* HalveSurface(SDL_Surface* full) {
    // Null means that there is no half copy, not that the picture is bad: a side under 2 or
    // another pixel format is refused, and the caller keeps the full surface.
    if (!full || full->format->format != SDL_PIXELFORMAT_ARGB8888 || full->w < 2 || full->h < 2) return nullptr;
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, (full->w + 1) / 2, (full->h + 1) / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!half) return nullptr;
    // SDL's pitch is in bytes and a pixel takes four, hence the division.
    HalvePixels(static_cast<const uint32_t*>(full->pixels), full->pitch / 4, full->w, full->h,
                static_cast<uint32_t*>(half->pixels), half->pitch / 4);
    return half;
}

}  // namespace engine

namespace engine {

bool EncodeJPEG(SDL_Surface* surface, int quality, std::vector<uint8_t>& out) {
    // Cleared before any check, and encodeJpeg fills it only on success, so it stays empty after a
    // failure.
    out.clear();
    if (!surface || !sane(surface->w, surface->h)) return false;
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    const bool ok = encodeJpeg(argb, quality, out);
    if (argb != surface) SDL_FreeSurface(argb);
    return ok;
}

}  // namespace engine
