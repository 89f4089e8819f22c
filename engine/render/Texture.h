#pragma once
// Pictures the nodes draw. A texture starts as decoded pixels and becomes a
// renderer texture the first time it is drawn; the decoded pixels are freed then.
//
// The cache is keyed by full path and its textures live as long as the cache:
// a Texture* from it never dangles. What it holds back is their pixels. While
// any node shows a picture, every request gets the same texture, decoded once.
// A picture no node shows may lose its pixels when the cache is over its
// budget, least recently used first, and the memory goes back to the system;
// asked for again, it is decoded again (to the same pixels).
//
// Decoding runs ahead on a worker thread: a request reads the picture's size
// from its file header at once (so layout never waits) and queues the decode;
// the first draw takes the pixels, decoding them itself or waiting for the
// worker if they are not ready. A sprite never draws without its picture.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/DecodeWorker.h"
#include "engine/render/PictureCodec.h"

namespace engine {

// What a renderer keeps of a texture: its drawable copies, in the renderer's own
// types (render/sdl/SdlTextures.h). It goes with the texture's pixels.
class TextureBacking {
public:
    virtual ~TextureBacking() = default;
    // The full-size copy and the half-size one.
    virtual bool holdsFull() const = 0;
    virtual bool holdsReduced() const = 0;
    // Bytes of further copies (pictures kept at the scale they are drawn at).
    virtual size_t extraBytes() const { return 0; }
};

class Texture {
public:
    // `source` brings the pixels back when a renderer needs them again after the
    // decoded copy has been freed (a second renderer, a lost device).
    using Source = std::function<Pixels*()>;

    Texture(std::string path, int width, int height, Pixels* decoded, Source source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The full path it was loaded from ("" for pictures made in memory, e.g. labels).
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Whether decoded pixels are held (a decode under way is finished first).
    bool hasDecodedPixels();
    // Unique in the process, never reused (a new label picture at a freed
    // texture's address is still a different picture).
    uint64_t serial() const { return serial_; }
    // Every pixel has full alpha (JPEG pictures, solid PNGs): drawn untinted it needs no blending.
    bool isOpaque() const { return opaque_; }
    // Its file has not arrived yet (a host whose package comes over the network):
    // it has its size and draws nothing until the file is there.
    bool isPending() const { return pending_; }

    // --- Users --------------------------------------------------------------------
    // Nodes showing the picture hold it; a held picture keeps its pixels.
    static void Retain(Texture* texture);
    static void Release(Texture* texture);
    int users() const { return users_; }
    // Pixels held in memory: decoded, uploaded, reduced copy, or being decoded.
    bool isResident() const;
    size_t residentBytes() const;

private:
    friend class TextureCache;
    // The renderer backend makes and drops the drawable copies.
    friend class SdlTextures;
    // Every texture alive, so a renderer being destroyed can drop its copies first.
    static const std::set<Texture*>& live();
    // The decoded pixels, taking them from the decoder when a decode is queued.
    Pixels* decodedPixels();
    // Drops every pixel copy; the texture can bring them back from its file.
    void releasePixels();
    bool holdsFull() const { return backing_ && backing_->holdsFull(); }
    bool holdsReduced() const { return backing_ && backing_->holdsReduced(); }
    // Whether what a draw needs is held or on its way.
    bool hasWantedPixels() const {
        return job_ || decoded_ || holdsFull() || ((half_ || holdsReduced()) && !fullWanted_);
    }

    std::string path_;
    int width_;
    int height_;
    uint64_t serial_;
    Pixels* decoded_;
    // The worker's half-size copy, until it is uploaded or the full picture is.
    Pixels* half_ = nullptr;
    Source source_;
    std::unique_ptr<TextureBacking> backing_;
    bool opaque_ = false;
    bool failed_ = false;
    bool pending_ = false;
    // Drawn at full size at least once: a new request decodes the full pixels
    // again, not only the half copy a half-size draw keeps.
    bool fullWanted_ = false;
    int users_ = 0;
    // Cache bookkeeping: the texture is the cache's, and when it was last wanted.
    bool cached_ = false;
    bool retired_ = false;
    uint64_t lastUse_ = 0;
    uint64_t requestedInFrame_ = 0;
    std::shared_ptr<DecodeWorker::Job> job_;
    bool jobHalfOnly_ = false;
};

class TextureCache {
public:
    static TextureCache& get();
    ~TextureCache();

    // The picture at a package name or full path: the cached one, or a new one
    // whose size comes from the file header now and whose pixels are decoded
    // ahead on the worker. Null when the file cannot be read or is neither PNG
    // nor JPEG; that is logged once per path.
    Texture* addImage(const std::string& path);
    // Decodes a picture ahead of its use when it fits in the budget beside the
    // pictures in use (the next screen's, a neighbouring place's). True when its
    // pixels are held or on their way. `halfSize`: it will be drawn at half size
    // or less (room cats), so only its half-size copy is kept.
    bool prefetch(const std::string& path, bool halfSize = false);
    // The cached texture for a full path, without loading.
    Texture* getTextureForKey(const std::string& fullPath) const;

    // --- Pictures still on their way --------------------------------------------------
    // A host whose package arrives over the network knows each picture's size
    // before its file is there. With this set, a picture whose file is missing
    // but whose size the host gives becomes a pending texture: laid out at once,
    // drawn as nothing, decoded once pictureArrived() says the file is in. None
    // by default: a missing file is a picture that cannot be loaded.
    using PendingHeaders = std::function<bool(const std::string& fullPath, PictureHeader& out)>;
    void setPendingHeaders(PendingHeaders headers) { pendingHeaders_ = std::move(headers); }
    // The file of `fullPath` is there now: a pending texture of it queues its
    // decode. False when no texture was waiting for it.
    bool pictureArrived(const std::string& fullPath);
    size_t count() const { return textures_.size(); }
    // Tear-down at the end of the process (and between tests). Textures still
    // shown by a node stay alive, without pixels, until the last one goes.
    void removeAllTextures();

    // --- Budget -----------------------------------------------------------------
    static constexpr size_t kDefaultBudget = size_t{64} << 20;
    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // Bytes of pixels held by the cache's pictures.
    size_t residentBytes() const;
    // Releases pictures no node shows, least recently used first, until the cache
    // is within its budget (pictures asked for in this frame stay), and hands the
    // freed memory back to the system.
    void collect();
    // The end of a frame (the director calls it after freeing removed nodes).
    void endFrame();
    // A clock for least-recently-used order; drawing a picture touches it.
    uint64_t touch() { return ++useClock_; }
    // Waits for every queued decode (tests and benchmarks).
    void waitForDecodes() { worker_.waitIdle(); }
    DecodeWorker& worker() { return worker_; }

private:
    TextureCache();
    Texture* lookUp(const std::string& path, std::string& full);
    // A new cached texture whose pixels are still to be decoded.
    Texture* create(const std::string& full, const PictureHeader& header);

    // Declared first so it outlives the textures, which cancel their jobs.
    DecodeWorker worker_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::set<std::string> warned_;
    PendingHeaders pendingHeaders_;
    size_t budget_ = kDefaultBudget;
    uint64_t frame_ = 1;
    uint64_t useClock_ = 0;
};

// Decodes a PNG or JPEG file into 32-bit pixels; null when it cannot.
Pixels* DecodePicture(const std::string& fullPath);

}  // namespace engine
