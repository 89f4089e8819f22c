/*
 * Keeps one texture per full path and moves its pixels between states: queued on the decode
 * worker, decoded, held by the renderer's backing, or released. A request reads the size from the
 * file header and queues a decode; decodedPixels() later collects the result, or decodes on the
 * spot when the worker has none. The cache counts the bytes of its textures and, when over budget,
 * releases idle ones by age. User counts and the frame number shield pictures from that, so
 * endFrame() has to run once a frame for the shield of a request to lapse.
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

// Never destroyed: textures held by other statics may outlive any set made here.
std::set<Texture*>& liveTextures() {
    static auto* all = new std::set<Texture*>();
    return *all;
}

uint64_t nextSerial() {
    // Atomic, so two threads cannot draw the same number. The first serial is 1, which leaves 0
    // free to mean no texture.
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

// Four bytes a pixel, widened before multiplying: 40000 x 40000 is 6.4 billion bytes, beyond a
// 32-bit int.
size_t bytesOf(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// Freed pictures are large blocks the allocator would otherwise keep resident.
void giveMemoryBack() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

Pixels* DecodePicture(const std::string& fullPath) {
    std::optional<std::vector<uint8_t>> bytes = FileUtils::get().getDataFromFile(fullPath);
    if (!bytes || bytes->empty()) return nullptr;
    return DecodePictureBytes(bytes->data(), bytes->size());
}

// --- Texture -------------------------------------------------------------------------

Texture::Texture(std::string path, int width, int height, Pixels* decoded, Source source)
    : path_(std::move(path)), width_(width), height_(height), serial_(nextSerial()), decoded_(decoded),
      source_(std::move(source)) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    // Cancelled here because the job would otherwise go on for a texture that no longer exists.
    if (job_) TextureCache::get().worker().cancel(job_);
    backing_.reset();
    if (decoded_) SDL_FreeSurface(decoded_);
    if (half_) SDL_FreeSurface(half_);
}

const std::set<Texture*>& Texture::live() { return liveTextures(); }

void Texture::Retain(Texture* texture) {
    if (texture) ++texture->users_;
}

void Texture::Release(Texture* texture) {
    if (!texture || texture->users_ <= 0) return;
    // A retired texture has left the cache's map and belongs to its users, so the last one to let
    // go deletes it. While it is still in the map, a count of 0 just makes it a candidate for
    // collect().
    if (--texture->users_ == 0 && texture->retired_) delete texture;
}

bool Texture::hasDecodedPixels() {
    if (job_) decodedPixels();
    return decoded_ != nullptr;
}

bool Texture::isResident() const { return decoded_ || half_ || holdsFull() || holdsReduced() || job_; }

size_t Texture::residentBytes() const {
    size_t n = 0;
    // A queued job is charged in advance for what it will bring, so a burst of requests shows up
    // in the budget before anything is decoded. For 101 x 51 a full job counts 20604 bytes plus
    // 5304 for its 51 x 26 half copy; a half-only job counts just the 5304.
    if (decoded_ || (job_ && !jobHalfOnly_)) n += bytesOf(width_, height_);
    if (holdsFull()) n += bytesOf(width_, height_);
    if (holdsReduced() || half_ || job_) n += bytesOf((width_ + 1) / 2, (height_ + 1) / 2);
    if (backing_) n += backing_->extraBytes();
    return n;
}

Pixels* Texture::decodedPixels() {
    // Nothing to decode yet; trying would mark it failed for good.
    if (pending_) return nullptr;
    if (job_) {
        bool opaque = false;
        // May fill both the full picture and the half copy. The job is dropped straight after, so
        // a result is taken once.
        decoded_ = TextureCache::get().worker().take(job_, &opaque, &half_);
        job_.reset();
        opaque_ = opaque;
        // Only the half copy was asked for; a full-size draw decodes the rest now.
        if (!decoded_ && half_ && !fullWanted_) return nullptr;
        // A file being replaced while the worker read it: one more try, now.
        if (!decoded_) decoded_ = DecodeWorker::Decode(path_, width_, height_, &opaque);
        opaque_ = opaque;
        if (!decoded_) {
            // Stops further attempts: later calls return null at once, and addImage() queues
            // nothing for a failed texture.
            failed_ = true;
            logLine(LogLevel::Warn, kTag, "cannot decode picture %s", path_.c_str());
        }
        return decoded_;
    }
    if (decoded_ || failed_) return decoded_;
    // removeAllTextures() clears this flag on textures that are still shown, so those do not read
    // their file again.
    if (cached_) {
        // Released earlier and drawn again before anyone asked for it: decode now.
        bool opaque = false;
        decoded_ = DecodeWorker::Decode(path_, width_, height_, &opaque);
        opaque_ = opaque;
        if (!decoded_) failed_ = true;
    } else if (source_) {
        decoded_ = source_();
    }
    return decoded_;
}

// Unlike the destructor this leaves a usable texture: pointers are nulled, while size, path and
// the full-size wish stay, so a later request can decode it again.
void Texture::releasePixels() {
    if (job_) {
        TextureCache::get().worker().cancel(job_);
        job_.reset();
    }
    backing_.reset();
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

// Sets `full` even when nothing is cached, so the caller can create the texture under the same
// key. An empty path leaves it untouched, which addImage() and prefetch() take as a refusal.
Texture* TextureCache::lookUp(const std::string& path, std::string& full) {
    if (path.empty()) return nullptr;
    full = FileUtils::get().fullPathForFilename(path);
    auto it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& path) {
    std::string full;
    Texture* t = lookUp(path, full);
    if (!t) {
        if (full.empty()) return nullptr;
        PictureHeader header;
        bool pending = false;
        if (!ReadPictureHeader(full, header)) {
            // The host is asked just for files that do not exist; one that is there but has an
            // unreadable header counts as a failure.
            pending = pendingHeaders_ && !FileUtils::get().isFileExist(full) && pendingHeaders_(full, header);
            if (!pending) {
                if (warned_.insert(full).second) logLine(LogLevel::Warn, kTag, "cannot load picture %s", full.c_str());
                return nullptr;
            }
        }
        t = create(full, header);
        t->pending_ = pending;
    }
    t->lastUse_ = touch();
    // Stamped before the collect() below, which therefore cannot release the very picture being
    // requested.
    t->requestedInFrame_ = frame_;
    if (!t->hasWantedPixels() && !t->failed_ && !t->pending_) {
        // Room for it first, so loading a whole screen stays within the budget.
        if (residentBytes() + bytesOf(t->width_, t->height_) > budget_) collect();
        t->job_ = worker_.submit(full, t->width_, t->height_);
        t->jobHalfOnly_ = false;
    }
    return t;
}

bool TextureCache::prefetch(const std::string& path, bool halfSize) {
    std::string full;
    Texture* t = lookUp(path, full);
    if (t && (t->isResident() || t->failed_ || t->pending_)) {
        t->lastUse_ = touch();
        return t->isResident();
    }
    PictureHeader header;
    if (full.empty() || !ReadPictureHeader(full, header)) return false;
    const size_t need = halfSize ? bytesOf((header.width + 1) / 2, (header.height + 1) / 2)
                                 : bytesOf(header.width, header.height);
    // A prefetch gives way when the picture does not fit, whereas addImage() queues its decode
    // regardless. With 60 MiB held of 64, a 2048 x 2048 picture needs 16 MiB and is refused at
    // full size, but its half copy needs 4 MiB and just fits.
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

// Call it after lookUp() has found nothing: emplace() keeps an existing entry, and the new texture
// would be destroyed with the returned pointer left dangling. The null source is fine because
// cached_ makes decodedPixels() read the file.
Texture* TextureCache::create(const std::string& full, const PictureHeader& header) {
    auto texture = std::make_unique<Texture>(full, header.width, header.height, nullptr, nullptr);
    Texture* t = texture.get();
    t->cached_ = true;
    t->opaque_ = header.opaqueFormat;
    textures_.emplace(full, std::move(texture));
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

bool TextureCache::pictureArrived(const std::string& fullPath) {
    Texture* t = getTextureForKey(fullPath);
    if (!t || !t->pending_) return false;
    // Cleared before the decode is queued, since decodedPixels() returns null for a pending
    // texture without looking at its job.
    t->pending_ = false;
    t->failed_ = false;
    t->lastUse_ = touch();
    if (residentBytes() + bytesOf(t->width_, t->height_) > budget_) collect();
    t->job_ = worker_.submit(fullPath, t->width_, t->height_);
    t->jobHalfOnly_ = false;
    return true;
}

size_t TextureCache::residentBytes() const {
    size_t n = 0;
    for (const auto& [path, t] : textures_) n += t->residentBytes();
    return n;
}

void TextureCache::collect() {
    size_t total = residentBytes();
    if (total <= budget_) return;
    std::vector<Texture*> idle;
    for (const auto& [path, t] : textures_)
        if (t->users_ == 0 && t->isResident() && t->requestedInFrame_ != frame_) idle.push_back(t.get());
    // Oldest first; touch() never repeats a number, so there are no ties. At 70 MiB with a budget
    // of 64 and idle pictures of 4 MiB each, two go and the loop stops at 62. If too little is
    // idle, the total stays over budget.
    std::sort(idle.begin(), idle.end(), [](const Texture* a, const Texture* b) { return a->lastUse_ < b->lastUse_; });
    bool released = false;
    for (Texture* t : idle) {
        if (total <= budget_) break;
        // Read before the release, after which the texture would report 0.
        total -= t->residentBytes();
        t->releasePixels();
        released = true;
    }
    if (released) giveMemoryBack();
}

void TextureCache::endFrame() {
    // Has to precede the increment, so that pictures requested during this frame are still
    // protected; from the next frame on they can go.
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
            // Gives up ownership without deleting, leaving a null entry in the map until clear()
            // removes it. Nothing may walk the map in between. Textures without users are deleted
            // by clear() itself.
            t.release();
        }
    }
    textures_.clear();
    warned_.clear();
    giveMemoryBack();
}

}  // namespace engine
