#include "tools/assetgen/sound/Sounds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/assetgen/sound/Encode.h"
#include "tools/assetgen/sound/Recipes.h"

namespace assetgen {

namespace {

using namespace sound;
namespace fs = std::filesystem;

constexpr const char* kFontSource = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";

// Mono effects are small and short; the tune gets the bits a stereo mix needs.
constexpr int kEffectKbps = 128;
constexpr int kMusicKbps = 160;

struct Job {
    std::string name;
    std::function<bool(const std::string& path)> write;
};

std::function<bool(const std::string&)> mp3(Track (*recipe)()) {
    return [recipe](const std::string& path) { return writeMp3(path, recipe(), nullptr, kEffectKbps); };
}

// The game addresses sounds by their row in this table, so the order is the table's.
std::vector<Job> soundTable() {
    std::vector<Job> jobs;
    jobs.push_back({"bgm.mp3", [](const std::string& path) {
                        const Stereo tune = backgroundTune();
                        return writeMp3(path, tune.left, &tune.right, kMusicKbps);
                    }});
    jobs.push_back({"eff_button.mp3", mp3(buttonClick)});
    jobs.push_back({"eff_popup.mp3", mp3(popupOpen)});
    jobs.push_back({"eff_pop.mp3", mp3(bubblePop)});
    jobs.push_back({"eff_star.mp3", mp3(starTwinkle)});
    jobs.push_back({"eff_wrong.mp3", mp3(wrongBuzz)});
    jobs.push_back({"eff_right.mp3", mp3(rightChime)});
    jobs.push_back({"eff_coin.wav", [](const std::string& path) { return writeWav(path, coinPing()); }});
    jobs.push_back({"eff_share.mp3", mp3(cameraShutter)});
    for (int n = 1; n <= 17; ++n) {
        jobs.push_back({"eff_cat" + std::to_string(n) + ".mp3",
                        [n](const std::string& path) { return writeMp3(path, catVoice(n), nullptr, kEffectKbps); }});
    }
    jobs.push_back({"eff_clear.mp3", mp3(clearFanfare)});
    jobs.push_back({"eff_invite_lvup.mp3", mp3(levelUp)});
    jobs.push_back({"eff_invite_new.mp3", mp3(newCatJingle)});
    jobs.push_back({"eff_invite_shine.mp3", mp3(shineSweep)});
    jobs.push_back({"eff_invite_wow.mp3", mp3(crowdCheer)});
    jobs.push_back({"eff_reward.mp3", mp3(rewardCascade)});
    jobs.push_back({"eff_typing.mp3", mp3(typingKeys)});
    jobs.push_back({"eff_quiz.mp3", mp3(quizStart)});
    jobs.push_back({"eff_refind.mp3", mp3(refindScan)});
    jobs.push_back({"eff_hint.mp3", mp3(hintSparkle)});
    jobs.push_back({"eff_popup_quest.mp3", mp3(questPopup)});
    return jobs;
}

}  // namespace

bool writeSounds(const std::string& packageRoot) {
    const fs::path dir = fs::path(packageRoot) / "sounds";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }

    // Every sound is independent and seeded by its recipe, so rendering them on several threads
    // gives the same bytes as rendering them one after another. The tune is first in the table
    // and the longest, so it starts at once and the effects fill the other workers meanwhile.
    const std::vector<Job> jobs = soundTable();
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const fs::path path = dir / jobs[i].name;
            if (!jobs[i].write(path.string())) {
                std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
                ok = false;
            }
        }
    };
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < count; ++i) workers.emplace_back(worker);
    worker();
    for (std::thread& t : workers) t.join();
    return ok;
}

bool copyFont(const std::string& packageRoot) {
    const fs::path dir = fs::path(packageRoot) / "font";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec) fs::copy_file(kFontSource, dir / "font.ttf", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot copy the font %s: %s\n", kFontSource, ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
