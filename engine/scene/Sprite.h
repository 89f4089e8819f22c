#pragma once
// A node showing a rectangle of a picture. Without a texture it draws nothing
// and serves as a container (the screens' "empty sprites").
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;
    static std::unique_ptr<Sprite> create() { return std::make_unique<Sprite>(); }
    // The whole picture; a null texture gives an empty sprite.
    static std::unique_ptr<Sprite> createWithTexture(Texture* texture);
    // `rect` in texture pixels from the picture's top-left. In test builds a
    // rectangle reaching outside its picture stops the program with a message.
    static std::unique_ptr<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    // A picture of the package by name, through the texture cache.
    static std::unique_ptr<Sprite> create(const std::string& file);

    const char* className() const override { return "Sprite"; }

    Texture* getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return rect_; }
    // Shows `rect` of `texture`; the content size becomes the rectangle's size.
    // The sprite holds the picture it shows, so the cache keeps its pixels.
    void setSpriteFrame(Texture* texture, const Rect& rect);
    void setTextureRect(const Rect& rect) { setSpriteFrame(texture_, rect); }

    void draw(render::Renderer& renderer, const AffineTransform& world, float opacity) override;
    void describe(NodeDescription& out) const override;

private:
    Texture* texture_ = nullptr;
    Rect rect_;
};

// Whether `rect` lies inside `texture`; outside it, test builds stop loudly and
// other builds log one line. A null texture passes (an empty sprite).
bool CheckTextureRect(const Texture* texture, const Rect& rect);

// A full path inside the package as the package name the game asked for
// ("pzImage/menu/title.png"); other paths unchanged. Dumps show these.
std::string PackageName(const std::string& fullPath);

// The tint a node draws with: its colour and its displayed opacity.
Color4B TintOf(const Node& node, float opacity);

}  // namespace engine
