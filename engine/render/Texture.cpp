#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kTag = "texture";

// Every texture alive, so a renderer being destroyed can drop its copies first.
// Never destroyed: textures held by other statics may outlive any set made here.
std::set<Texture*>& liveTextures() {
    static auto* all = new std::set<Texture*>();
    return *all;
}

}  // namespace

SDL_Surface* DecodePicture(const std::string& fullPath) {
    std::optional<std::vector<uint8_t>> bytes = FileUtils::get().getDataFromFile(fullPath);
    if (!bytes || bytes->empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    // One pixel layout for every picture keeps the renderers' uploads simple.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

Texture::Texture(std::string path, int width, int height, SDL_Surface* decoded, Source source)
    : path_(std::move(path)), width_(width), height_(height), decoded_(decoded), source_(std::move(source)) {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (drawable_) SDL_DestroyTexture(drawable_);
    if (decoded_) SDL_FreeSurface(decoded_);
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (drawable_ && owner_ == renderer) return drawable_;
    releaseBackend(owner_);
    if (!decoded_ && source_) decoded_ = source_();
    if (!decoded_) return nullptr;
    drawable_ = SDL_CreateTextureFromSurface(renderer, decoded_);
    if (!drawable_) {
        logLine(LogLevel::Warn, kTag, "cannot upload %s: %s", path_.empty() ? "(in memory)" : path_.c_str(),
                SDL_GetError());
        return nullptr;
    }
    owner_ = renderer;
    SDL_SetTextureBlendMode(drawable_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(drawable_, SDL_ScaleModeLinear);
    SDL_FreeSurface(decoded_);
    decoded_ = nullptr;
    return drawable_;
}

void Texture::releaseBackend(SDL_Renderer* renderer) {
    if (!drawable_ || owner_ != renderer) return;
    SDL_DestroyTexture(drawable_);
    drawable_ = nullptr;
    owner_ = nullptr;
}

void Texture::releaseAllFor(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures()) t->releaseBackend(renderer);
}

TextureCache& TextureCache::get() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    const std::string full = FileUtils::get().fullPathForFilename(path);
    if (auto it = textures_.find(full); it != textures_.end()) return it->second.get();
    SDL_Surface* decoded = DecodePicture(full);
    if (!decoded) {
        if (warned_.insert(full).second) logLine(LogLevel::Warn, kTag, "cannot load picture %s", full.c_str());
        return nullptr;
    }
    auto texture = std::make_unique<Texture>(full, decoded->w, decoded->h, decoded,
                                             [full] { return DecodePicture(full); });
    Texture* raw = texture.get();
    textures_.emplace(full, std::move(texture));
    return raw;
}

Texture* TextureCache::getTextureForKey(const std::string& fullPath) const {
    auto it = textures_.find(fullPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    warned_.clear();
}

}  // namespace engine
