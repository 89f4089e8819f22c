#pragma once
// Pictures the nodes draw. A texture starts as decoded pixels and becomes a
// renderer texture the first time it is drawn; the decoded pixels are freed then.
// The cache is keyed by full path, so every picture is decoded once per process.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    // `source` brings the pixels back when a renderer needs them again after the
    // decoded copy has been freed (a second renderer, a lost device).
    using Source = std::function<SDL_Surface*()>;

    Texture(std::string path, int width, int height, SDL_Surface* decoded, Source source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The full path it was loaded from ("" for pictures made in memory, e.g. labels).
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    bool hasDecodedPixels() const { return decoded_ != nullptr; }

    // --- Backend side -------------------------------------------------------------
    // The drawable texture on `renderer`; uploads on first use and frees the
    // decoded pixels. Null when there are no pixels at all.
    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // Forgets (and destroys) the drawable copy made for `renderer`.
    void releaseBackend(SDL_Renderer* renderer);
    // Every live texture, for a renderer that is going away.
    static void releaseAllFor(SDL_Renderer* renderer);

private:
    std::string path_;
    int width_;
    int height_;
    SDL_Surface* decoded_;
    Source source_;
    SDL_Texture* drawable_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
};

class TextureCache {
public:
    static TextureCache& get();

    // The picture at a package name or full path: the cached one, or decoded now
    // (PNG or JPEG, from memory) and cached under its full path. Null when the
    // file cannot be read or decoded; that is logged once per path.
    Texture* addImage(const std::string& path);
    // The cached texture for a full path, without loading.
    Texture* getTextureForKey(const std::string& fullPath) const;
    size_t count() const { return textures_.size(); }
    // Tear-down at the end of the process (and between tests).
    void removeAllTextures();

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::set<std::string> warned_;
};

// Decodes a PNG or JPEG file into 32-bit pixels; null when it cannot.
SDL_Surface* DecodePicture(const std::string& fullPath);

}  // namespace engine
