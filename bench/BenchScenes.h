#pragma once
// Scenes the benchmarks draw, on the real package, built from engine nodes the
// way the screens build them: the main room by its layout tables (background,
// the place's 20 cats idling at their spots at half scale, balloons, the top
// and bottom bars, arrows, main button and quest bubble), the reward screen's
// turning spotlight, and a heavier mix. Until the screens themselves land these
// stand in for their busiest states.
//
// The same file builds against the engine before this branch (PERF_BASELINE),
// so both can be measured side by side; calls the old engine lacks are no-ops.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Animate.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/HeadlessScreen.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "game/core/Tables.h"
#include "desktop/DesktopPaths.h"

namespace bench {

// The build's package, or PONDREL_BENCH_PACKAGE (so two builds measure the same pictures).
inline void usePackage() {
    const char* dir = std::getenv("PONDREL_BENCH_PACKAGE");
    engine::FileUtils::get().setPackageRoot(dir ? std::string(dir) : BuildPackageDir());
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    // The backend a headless run installs (a window benchmark installs its own after).
    engine::render::setActive(&engine::render::sdl::HeadlessScreen::get().renderer());
}

inline engine::Texture* picture(const std::string& name) { return engine::TextureCache::get().addImage(name); }

inline engine::Sprite* sprite(engine::Node* parent, const std::string& file, engine::Rect rect, float x, float y,
                              float scale = 1, int z = 0) {
    engine::Texture* t = picture(file);
    auto s = rect.width > 0 ? engine::Sprite::createWithTexture(t, rect) : engine::Sprite::createWithTexture(t);
    s->setPosition(x, y);
    if (scale != 1) s->setScale(scale);
    return parent->addChild(std::move(s), z);
}

inline engine::Label* label(engine::Node* parent, const char* text, float size, float x, float y) {
    auto l = engine::Label::createWithTTF(text, "font/font.ttf", size);
    if (!l) return nullptr;
    l->setPosition(x, y);
    return parent->addChild(std::move(l), 1);
}

inline std::string packageDir() { return engine::FileUtils::get().packageRoot(); }

inline std::string catSheet(int cat) { return "pzImage/char/" + std::to_string(cat) + ".png"; }
inline std::string questSheet(int cat) { return "pzImage/char/" + std::to_string(cat) + "_q.png"; }

// A cat idling at its room spot: the sheet's second row, looping.
inline engine::Sprite* idleCat(engine::Node* room, int cat) {
    const S_CAT_INFO& info = cat_table[static_cast<size_t>(cat)];
    engine::Texture* sheet = picture(catSheet(cat));
    if (!sheet) return nullptr;
    const float w = static_cast<float>(info.frame_w), h = static_cast<float>(info.frame_h);
    auto animation = engine::Animation::create();
    const int columns = std::max(1, info.columns);
    for (int i = 0; i < info.frames; ++i) {
        const engine::Rect r(static_cast<float>(i % columns) * w, h * static_cast<float>(1 + i / columns), w, h);
        if (r.x + r.width <= static_cast<float>(sheet->getPixelsWide()) &&
            r.y + r.height <= static_cast<float>(sheet->getPixelsHigh()))
            animation->addSpriteFrameWithTexture(sheet, r);
    }
    animation->setDelayPerUnit(0.15f);
    animation->setLoops(1);
    auto s = engine::Sprite::createWithTexture(sheet, engine::Rect(0, h, w, h));
    s->setAnchorPoint({0.5f, 0});
    s->setPosition(static_cast<float>(info.room_x), static_cast<float>(info.room_y));
    s->setScale(0.5f);
    engine::Sprite* raw = room->addChild(std::move(s), cat);
    raw->runAction(engine::RepeatForever::create(engine::Animate::create(std::move(animation))));
    return raw;
}

// The room of a place: background, cover and its 20 cats, every third with a balloon.
inline engine::Node* buildRoom(engine::Node* layer, int place) {
    auto roomNode = engine::Sprite::createWithTexture(picture("pzImage/menu/bg_place" + std::to_string(place) + ".jpg"));
    roomNode->setPosition(270, 480);
    engine::Node* room = layer->addChild(std::move(roomNode), -2, 0);
    sprite(room, "pzImage/menu/bg_cover" + std::to_string(place) + ".png", {}, 270, 480, 1, 1);
    const S_PLACE_INFO& p = place_table[static_cast<size_t>(place)];
    for (int c = p.first_cat; c < p.first_cat + p.cat_count; ++c) {
        engine::Sprite* cat = idleCat(room, c);
        if (!cat || c % 3 != 0) continue;
        const S_CAT_INFO& info = cat_table[static_cast<size_t>(c)];
        sprite(cat, "pzImage/menu/menu_object.png", {592, 0, 100, 100}, static_cast<float>(info.frame_w / 2),
               static_cast<float>(info.frame_h - 30));
    }
    return room;
}

// The bars, arrows, main button and quest bubble of the main room.
inline void buildControls(engine::Node* layer) {
    engine::Sprite* top = sprite(layer, "pzImage/menu/info_box.png", {0, 0, 540, 56}, 270, 934, 1, 5);
    label(top, "집", 32, 270, 28);
    engine::Sprite* plate = sprite(top, "pzImage/menu/info_box.png", {0, 124, 160, 52}, 88, 28);
    label(plate, "12/20", 20, 88, 26);
    sprite(top, "pzImage/menu/mark.png", {312, 0, 156, 156}, 400, 28, 0.3f);
    label(top, "1234", 24, 460, 28);
    engine::Sprite* bottom = sprite(layer, "pzImage/menu/info_box.png", {0, 56, 540, 68}, 270, 32, 1, 5);
    sprite(bottom, "pzImage/menu/info_box.png", {80, 176, 80, 80}, 396, 48);
    sprite(bottom, "pzImage/menu/info_box.png", {160, 176, 80, 80}, 476, 48);
    for (int i = 0; i < 4; ++i)
        sprite(bottom, "pzImage/menu/info_box.png", {80.0f * static_cast<float>(i), 256, 80, 100},
               48.0f + 61.0f * static_cast<float>(i), 58);
    sprite(layer, "pzImage/menu/menu_object.png", {100, 228, 100, 96}, 64, 160, 1, 5);
    sprite(layer, "pzImage/menu/menu_object.png", {100, 228, 100, 96}, 476, 160, 1, 5)->setFlippedX(true);
    sprite(layer, "pzImage/menu/menu_object.png", {0, 0, 296, 132}, 270, 170, 1, 5);
    engine::Sprite* bubble = sprite(layer, "pzImage/menu/quest.png", {0, 224, 220, 88}, 270, 242, 1, 5);
    label(bubble, "춤을 춘다옹!", 16, 120, 58);
    sprite(bubble, "pzImage/menu/quest.png", {220, 224, 36, 36}, 212, 82);
}

// How frames are drawn; kept across the scenes a benchmark runs.
inline std::function<void(bool)>& drawHandler() {
    static std::function<void(bool)> handler = [](bool) { engine::render::sdl::HeadlessScreen::get().draw(); };
    return handler;
}

// Starts a scene holding one layer; returns the layer.
inline engine::Node* runLayer() {
    engine::Director::get().reset();
    engine::Director::get().setDrawHandler(drawHandler());
    engine::FrameClock::get().setMode(engine::FrameClock::Mode::Frames);
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    engine::Node* raw = scene->addChild(std::move(layer), 0, "mainlayer");
    engine::Director::get().runWithScene(std::move(scene));
    return raw;
}

inline engine::Node* mainRoom(int place = 0) {
    engine::Node* layer = runLayer();
    buildRoom(layer, place);
    buildControls(layer);
    return layer;
}

// The reward screen: background, the 512 px back light at scale 2.2 turning
// 45 degrees a second (0.75 a frame), the cat idling in front, the title.
inline engine::Node* spotlight() {
    engine::Node* layer = runLayer();
    sprite(layer, "pzImage/menu/bg_menu.jpg", {}, 270, 480, 1, -1);
    engine::Sprite* light = sprite(layer, "pzImage/menu/back_light.png", {0, 0, 512, 512}, 270, 436, 2.2f);
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 45)));
    engine::Sprite* cat = idleCat(layer, 13);
    cat->setPosition(270, 440);
    cat->setScale(1);
    label(layer, "춤을 춘다옹!", 32, 270, 800);
    return layer;
}

// Sixty sprites from the shared sheets (fifteen of them turned), twenty labels
// and a nine-slice over a place background.
inline engine::Node* heavyMix() {
    engine::Node* layer = runLayer();
    sprite(layer, "pzImage/menu/bg_place1.jpg", {}, 270, 480, 1, -2);
    const engine::Rect cells[] = {{592, 0, 100, 100}, {100, 228, 100, 96}, {120, 420, 48, 48},
                                  {312, 0, 156, 156}, {0, 124, 160, 52},   {80, 176, 80, 80}};
    const char* sheets[] = {"pzImage/menu/menu_object.png", "pzImage/menu/menu_object.png",
                            "pzImage/menu/menu_object.png", "pzImage/menu/mark.png",
                            "pzImage/menu/info_box.png",    "pzImage/menu/info_box.png"};
    for (int i = 0; i < 60; ++i) {
        const int k = i % 6;
        engine::Sprite* s = sprite(layer, sheets[k], cells[k], 40.0f + static_cast<float>((i * 97) % 460),
                                   60.0f + static_cast<float>((i * 151) % 840), i % 5 == 0 ? 1.3f : 1.0f);
        if (i % 4 == 0) s->setRotation(10.0f + 23.0f * static_cast<float>(i % 7));
    }
    static const char* const kTexts[] = {"냥이 도감", "동전이 부족하다옹!", "크레용", "미술도구", "ㅋㄹㅇ ?"};
    for (int i = 0; i < 20; ++i) label(layer, kTexts[i % 5], 24, 270, 40.0f + 45.0f * static_cast<float>(i));
    auto box = engine::Scale9Sprite::create(picture("pzImage/menu/input_0.png"));
    box->setContentSize({420, 72});
    box->setPosition(270, 480);
    layer->addChild(std::move(box), 2);
    return layer;
}

// Resident memory of this process, from /proc (kB fields in MiB).
inline double procStatusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

}  // namespace bench
