/*
 * Builds the list of picture jobs, pairing a label with a callable that draws once it is given the
 * package root. Building the list draws nothing; the work happens when a job's run is called, and
 * its result is the writer's own success flag. Backgrounds and banners get one job per index,
 * while the other writers come from a table of plain function pointers.
 */
#include "tools/assetgen/menu/MenuPictures.h"

#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/World.h"
#include "tools/assetgen/menu/Writers.h"

namespace assetgen {

// Joins by plain concatenation, so a non-empty root must end with a slash.
std::string menuPath(const std::string& root, const std::string& file) { return root + "pzImage/menu/" + file; }

std::vector<PictureJob> menuPictureJobs() {
    std::vector<PictureJob> jobs;
    // Big backgrounds first: they take longest.
    for (int p = 0; p < kPlaceCount; ++p) {
        // p is captured by value because the job runs after this loop variable is gone.
        jobs.push_back({"bg_search" + std::to_string(p), [p](const std::string& r) { return writeSearchBackground(r, p); }});
        jobs.push_back({"bg_place" + std::to_string(p), [p](const std::string& r) { return writePlaceBackground(r, p); }});
        jobs.push_back({"bg_cover" + std::to_string(p), [p](const std::string& r) { return writePlaceCover(r, p); }});
    }
    for (int id = 0; id < kCrossIds; ++id)
        jobs.push_back({"cross_" + std::to_string(id), [id](const std::string& r) { return writeCross(r, id); }});
    const std::pair<const char*, bool (*)(const std::string&)> singles[] = {
        {"bg_menu", writeMenuBackground},   {"bg_set", writeOptionsBackground}, {"back_light", writeBackLight},
        {"white", writeWhite},              {"info_box", writeInfoBox},         {"mark", writeMarks},
        {"num", writeDigits},               {"toast", writeToast},              {"loading", writeLoading},
        {"input", writeInputs},             {"btn_skip", writeSkip},            {"title", writeTitle},
        {"title_text", writeTitleText},     {"copyright", writeCopyright},      {"pop_back", writePopupBacks},
        {"pop_btn", writePopButtons},       {"eff_shine2", writeShine2},        {"quest", writeQuestSheet},
        {"thumb_quest", writeQuestThumbs},  {"menu_object", writeMenuObject},   {"btn_play", writePlayButton},
        {"eff_shine1", writeShine1},        {"game_object", writeGameObject},   {"book", writeBook},
        {"name", writeNames},               {"set", writeSettings},
    };
    for (const auto& s : singles) {
        // The pointer is copied out because s refers into a local array that no longer exists when
        // the job runs.
        auto* fn = s.second;
        jobs.push_back({s.first, [fn](const std::string& r) { return fn(r); }});
    }
    return jobs;
}

}  // namespace assetgen
