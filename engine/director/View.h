#pragma once
// The drawing surface the game asks for at start-up. The window and headless
// backends read its design size and pixel format.
#include <memory>
#include <string>

namespace engine {

enum class ResolutionPolicy { ExactFit, ShowAll };

struct PixelFormat {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class View {
public:
    explicit View(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
        designW_ = w;
        designH_ = h;
        policy_ = policy;
    }
    float designWidth() const { return designW_; }
    float designHeight() const { return designH_; }
    ResolutionPolicy policy() const { return policy_; }
    void setPixelFormat(PixelFormat f) { format_ = f; }
    PixelFormat pixelFormat() const { return format_; }

    // The process's view, if one has been installed.
    static View* current();
    static void install(std::unique_ptr<View> view);

private:
    std::string name_;
    float designW_ = 540, designH_ = 960;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    PixelFormat format_;
};

}  // namespace engine
