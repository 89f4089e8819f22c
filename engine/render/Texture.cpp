/*
 * Manages pictures whose pixels come and go while their Texture objects stay. The cache finds a
 * texture by full path, reads its size from the header and gives the decoding to a worker. The
 * first draw collects the result as a surface, uploads it to the renderer at full or half size and
 * drops surfaces it no longer needs. Once the budget is exceeded, unused textures lose their
 * pixels, oldest use first, and are decoded again from their path when next wanted. A texture
 * holds copies for one renderer at a time.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureCodec.h"

namespace engine {

namespace {

constexpr const char* kTag = "texture";

// Every texture alive, so a renderer being destroyed can drop its copies first.
// Never destroyed: textures held by other statics may outlive any set made here.
std::set<Texture*>& liveTextures() {
    static auto* all = new std::set<Texture*>();
    return *all;
}

// Numbers start at 1 and are not reused, so two textures never share a serial even if one is
// created at the other's old address.
uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

size_t bytesOf(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// The software renderer keeps a texture's pixels in a surface of its own and
// hands that surface out on lock, so a streaming texture there can be read back:
// reduced copies and turned pictures are made from it without a second copy.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Freed pictures are large blocks the allocator would otherwise keep resident.
void giveMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SDL_Surface* DecodePicture(const std::string& fullPath) {
    std::optional<std::vector<uint8_t>> bytes = FileUtils::get().getDataFromFile(fullPath);
    if (!bytes || bytes->empty()) return nullptr;
    return DecodePictureBytes(bytes->data(), bytes->size());
}

// --- Texture -------------------------------------------------------------------------

Texture::Texture(std::string path, int width, int height, SDL_Surface* decoded, Source source)
    : path_(std::move(path)), width_(width), height_(height), serial_(nextSerial()), decoded_(decoded),
      source_(std::move(source)) {
    liveTextures().insert(this);
}

// A job still pending is cancelled first, since no one will be left to take its result.
Texture::~Texture() {
    liveTextures().erase(this);
    if (job_) TextureCache::get().worker().cancel(job_);
    if (drawable_) SDL_DestroyTexture(drawable_);
    if (reduced_) SDL_DestroyTexture(reduced_);
    if (decoded_) SDL_FreeSurface(decoded_);
    if (half_) SDL_FreeSurface(half_);
}

void Texture::Retain(Texture* texture) {
    if (texture) ++texture->users_;
}

// A retired texture no longer belongs to the cache, so the last user to let go deletes it. The
// pointer must not be used after that.
void Texture::Release(Texture* texture) {
    if (!texture || texture->users_ <= 0) return;
    if (--texture->users_ == 0 && texture->retired_) delete texture;
}

// Collects a pending job first. A job that made just the half copy can still answer false here.
bool Texture::hasDecodedPixels() {
    if (job_) decodedPixels();
    return decoded_ != nullptr;
}

bool Texture::isResident() const { return decoded_ || half_ || drawable_ || reduced_ || job_; }

// A pending job counts as if it had finished, so the budget sees memory already promised. A full
// job for a 100 x 60 picture counts 24000 + 6000 = 30000 bytes.
size_t Texture::residentBytes() const {
    size_t n = 0;
    if (decoded_ || (job_ && !jobHalfOnly_)) n += bytesOf(width_, height_);
    if (drawable_) n += bytesOf(width_, height_);
    if (reduced_ || half_ || job_) n += bytesOf((width_ + 1) / 2, (height_ + 1) / 2);
    return n;
}

// Turns a pending job into surfaces, or decodes on the calling thread when there is none. The
// surface stays owned by the texture, and null means there are no full-size pixels.
SDL_Surface* Texture::decodedPixels() {
    if (job_) {
        bool opaque = false;
        decoded_ = TextureCache::get().worker().take(job_, &opaque, &half_);
        job_.reset();
        opaque_ = opaque;
        // Only the half copy was asked for; a full-size draw decodes the rest now.
        if (!decoded_ && half_ && !fullWanted_) return nullptr;
        // A file being replaced while the worker read it: one more try, now.
        if (!decoded_) decoded_ = DecodeWorker::Decode(path_, width_, height_, &opaque);
        opaque_ = opaque;
        if (!decoded_) {
            failed_ = true;
            logLine(LogLevel::Warn, kTag, "cannot decode picture %s", path_.c_str());
        }
        return decoded_;
    }
    // A failure is remembered, so a broken file is not read again on every draw.
    if (decoded_ || failed_) return decoded_;
    if (cached_) {
        // Released earlier and drawn again before anyone asked for it: decode now.
        bool opaque = false;
        decoded_ = DecodeWorker::Decode(path_, width_, height_, &opaque);
        opaque_ = opaque;
        if (!decoded_) failed_ = true;
    } else if (source_) {
        // Pictures that do not come from the cache are made by their callback. A null result is
        // not recorded as a failure, so the next call asks again.
        decoded_ = source_();
    }
    return decoded_;
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (drawable_ && owner_ == renderer) return drawable_;
    // One owner_ covers both the full and the reduced copy, so changing renderers drops both
    // before a new one is made.
    if (owner_ && owner_ != renderer) releaseBackend(owner_);
    // Has to be set before decodedPixels, which otherwise returns null after a job that made only
    // the half copy.
    fullWanted_ = true;
    SDL_Surface* pixels = decodedPixels();
    if (!pixels) return nullptr;
    // Decides whether lockPixels can read the upload back later; that needs both the software
    // renderer and the ARGB layout HalvePixels works on.
    readable_ = isSoftware(renderer) && pixels->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (readable_) {
        drawable_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (drawable_) SDL_UpdateTexture(drawable_, nullptr, pixels->pixels, pixels->pitch);
    } else {
        drawable_ = SDL_CreateTextureFromSurface(renderer, pixels);
    }
    if (!drawable_) {
        logLine(LogLevel::Warn, kTag, "cannot upload %s: %s", path_.empty() ? "(in memory)" : path_.c_str(),
                SDL_GetError());
        return nullptr;
    }
    owner_ = renderer;
    SDL_SetTextureBlendMode(drawable_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(drawable_, SDL_ScaleModeLinear);
    // The renderer has its own copy now, so keeping the surface would hold the same pixels twice.
    SDL_FreeSurface(decoded_);
    decoded_ = nullptr;
    // Drawn at full size: a half copy still wanted later is made from the upload.
    if (half_) SDL_FreeSurface(half_);
    half_ = nullptr;
    return drawable_;
}

// Uploads the picture first if needed. After true the caller must call unlockPixels; the pitch is
// in pixels, so 400 bytes becomes 100.
bool Texture::lockPixels(SDL_Renderer* renderer, const uint32_t** pixels, int* pitchInPixels) {
    if (!textureFor(renderer) || !readable_) return false;
    void* p = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(drawable_, nullptr, &p, &pitch) != 0) return false;
    *pixels = static_cast<const uint32_t*>(p);
    *pitchInPixels = pitch / 4;
    return true;
}

void Texture::unlockPixels() {
    if (drawable_) SDL_UnlockTexture(drawable_);
}

// Gives a half-size copy, or null when the renderer is not the software one or no pixels could be
// had. Sides round up: 5 x 3 becomes 3 x 2.
SDL_Texture* Texture::reducedFor(SDL_Renderer* renderer) {
    if (reduced_ && owner_ == renderer) return reduced_;
    if (owner_ && owner_ != renderer) releaseBackend(owner_);
    if (!isSoftware(renderer)) return nullptr;
    // Collecting the job may fill half_, which makes the cheapest path below possible.
    if (job_) decodedPixels();
    const int dw = (width_ + 1) / 2, dh = (height_ + 1) / 2;
    reduced_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, dw, dh);
    if (!reduced_) return nullptr;
    bool made = false;
    if (half_) {
        // Made by the worker beside the decode: only the copy into the renderer is left.
        made = SDL_UpdateTexture(reduced_, nullptr, half_->pixels, half_->pitch) == 0;
        SDL_FreeSurface(half_);
        half_ = nullptr;
    } else {
        void* dst = nullptr;
        int dstPitch = 0;
        // Without a ready half copy the reduction is written directly into the locked texture. The
        // source is the decoded surface if it is still there, otherwise the full-size upload,
        // which lockPixels creates when missing.
        if (SDL_LockTexture(reduced_, nullptr, &dst, &dstPitch) == 0) {
            const uint32_t* src = nullptr;
            int pitch = 0;
            if (decoded_ && decoded_->format->format == SDL_PIXELFORMAT_ARGB8888) {
                HalvePixels(static_cast<const uint32_t*>(decoded_->pixels), decoded_->pitch / 4, width_, height_,
                            static_cast<uint32_t*>(dst), dstPitch / 4);
                made = true;
            } else if (lockPixels(renderer, &src, &pitch)) {
                HalvePixels(src, pitch, width_, height_, static_cast<uint32_t*>(dst), dstPitch / 4);
                unlockPixels();
                made = true;
            }
            SDL_UnlockTexture(reduced_);
        }
    }
    // A texture that was never filled must not be kept, or the early return above would hand it
    // out on later draws.
    if (!made) {
        SDL_DestroyTexture(reduced_);
        reduced_ = nullptr;
        return nullptr;
    }
    owner_ = renderer;
    SDL_SetTextureBlendMode(reduced_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(reduced_, SDL_ScaleModeLinear);
    // Shown at half size only: the full pixels would only take room.
    if (!fullWanted_ && decoded_) {
        SDL_FreeSurface(decoded_);
        decoded_ = nullptr;
    }
    return reduced_;
}

// Does nothing for a renderer that does not own the copies, which lets releaseAllFor call it on
// every live texture.
void Texture::releaseBackend(SDL_Renderer* renderer) {
    if (!owner_ || owner_ != renderer) return;
    if (drawable_) SDL_DestroyTexture(drawable_);
    drawable_ = nullptr;
    if (reduced_) SDL_DestroyTexture(reduced_);
    reduced_ = nullptr;
    owner_ = nullptr;
    readable_ = false;
}

// Has to run before the renderer is destroyed: SDL frees a renderer's textures along with it, and
// the pointers kept here would dangle.
void Texture::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures()) t->releaseBackend(renderer);
}

// Drops the job, the uploads and the surfaces but keeps the object, its size and path, so pointers
// to it stay valid and a cached picture can be decoded again.
void Texture::releasePixels() {
    if (job_) {
        TextureCache::get().worker().cancel(job_);
        job_.reset();
    }
    releaseBackend(owner_);
    if (decoded_) SDL_FreeSurface(decoded_);
    decoded_ = nullptr;
    if (half_) SDL_FreeSurface(half_);
    half_ = nullptr;
}

// --- TextureCache ----------------------------------------------------------------------

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { removeAllTextures(); }

// Fills `full` even when nothing is found, so the caller can create the texture under the same
// key. An empty path leaves it untouched.
Texture* TextureCache::lookUp(const std::string& path, std::string& full) {
    if (path.empty()) return nullptr;
    full = FileUtils::get().fullPathForFilename(path);
    auto it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Returns as soon as the header is read: the size is known at once, while the pixels follow from
// the worker.
Texture* TextureCache::addImage(const std::string& path) {
    std::string full;
    Texture* t = lookUp(path, full);
    if (!t) {
        if (full.empty()) return nullptr;
        PictureHeader header;
        if (!ReadPictureHeader(full, header)) {
            // insert reports true only for a new entry, so a missing picture asked for every frame
            // is logged once.
            if (warned_.insert(full).second) logLine(LogLevel::Warn, kTag, "cannot load picture %s", full.c_str());
            return nullptr;
        }
        t = create(full, header);
    }
    t->lastUse_ = touch();
    // Marked before collect below, which passes over pictures requested in the current frame and
    // so cannot release this one.
    t->requestedInFrame_ = frame_;
    if (!t->hasWantedPixels() && !t->failed_) {
        // Room for it first, so loading a whole screen stays within the budget.
        if (residentBytes() + bytesOf(t->width_, t->height_) > budget_) collect();
        t->job_ = worker_.submit(full, t->width_, t->height_);
        t->jobHalfOnly_ = false;
    }
    return t;
}

// Starts loading ahead of need, and true means pixels are present or on their way. A texture that
// already holds any pixels counts, even if they are only the half copy.
bool TextureCache::prefetch(const std::string& path, bool halfSize) {
    std::string full;
    Texture* t = lookUp(path, full);
    if (t && (t->isResident() || t->failed_)) {
        t->lastUse_ = touch();
        return t->isResident();
    }
    PictureHeader header;
    if (full.empty() || !ReadPictureHeader(full, header)) return false;
    const size_t need = halfSize ? bytesOf((header.width + 1) / 2, (header.height + 1) / 2)
                                 : bytesOf(header.width, header.height);
    // Unlike addImage, which loads even when over budget, this gives up if releasing idle pictures
    // does not make enough room.
    if (residentBytes() + need > budget_) {
        collect();
        if (residentBytes() + need > budget_) return false;
    }
    if (!halfSize) return addImage(full) != nullptr;
    if (!t) t = create(full, header);
    t->lastUse_ = touch();
    t->job_ = worker_.submit(full, t->width_, t->height_, true);
    t->jobHalfOnly_ = true;
    return true;
}

Texture* TextureCache::create(const std::string& full, const PictureHeader& header) {
    auto texture = std::make_unique<Texture>(full, header.width, header.height, nullptr, nullptr);
    Texture* t = texture.get();
    t->cached_ = true;
    t->opaque_ = header.opaqueFormat;
    // The map takes ownership; the raw pointer stays good because moving the unique_ptr does not
    // move the texture.
    textures_.emplace(full, std::move(texture));
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

size_t TextureCache::residentBytes() const {
    size_t n = 0;
    for (const auto& [path, t] : textures_) n += t->residentBytes();
    return n;
}

// Releases pictures that have no users and were not requested in this frame, least recently used
// first, until the total fits. With a budget of 100, a total of 130 and idle pictures of 20, 15
// and 10, the first two go and the third stays at 95.
void TextureCache::collect() {
    size_t total = residentBytes();
    if (total <= budget_) return;
    std::vector<Texture*> idle;
    for (const auto& [path, t] : textures_)
        if (t->users_ == 0 && t->isResident() && t->requestedInFrame_ != frame_) idle.push_back(t.get());
    std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) { return a->lastUse_ < b->lastUse_; });
    bool released = false;
    for (Texture* t : idle) {
        if (total <= budget_) break;
        total -= t->residentBytes();
        t->releasePixels();
        released = true;
    }
    // Done once for the whole pass instead of per picture, since trimming goes over the heap.
    if (released) giveMemoryBack();
}

void TextureCache::endFrame() {
    // Runs before the frame number moves on, so pictures requested during the frame just drawn are
    // still protected.
    collect();
    ++frame_;
}

void TextureCache::removeAllTextures() {
    // Nothing left decoding once this returns: exit handlers may run next.
    worker_.cancelAll();
    worker_.waitIdle();
    for (auto& [path, t] : textures_) {
        if (t->users_ > 0) {
            // Still shown by a node somewhere: it goes when the last one lets go.
            t->releasePixels();
            t->cached_ = false;
            t->retired_ = true;
            // Gives up ownership without deleting, so clearing the map does not destroy a texture
            // that nodes still point to. With retired_ set, Release deletes it later.
            t.release();
        }
    }
    textures_.clear();
    warned_.clear();
    giveMemoryBack();
}

}  // namespace engine
