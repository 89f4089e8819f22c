#pragma once
// For the tests that read the sources to hold a rule (clock discipline, include
// arrows, how the saved place is read): every .cpp and .h under some folders,
// with comments blanked out so a rule quoted in a comment is no offence.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>

namespace sourcescan {

inline std::string stripComments(const std::string& text) {
    static const std::regex block(R"(/\*[\s\S]*?\*/)");
    static const std::regex line(R"(//[^\n]*)");
    return std::regex_replace(std::regex_replace(text, block, " "), line, " ");
}

// Calls `visit(path relative to root, code without comments)` for each source
// file under root/dir for every dir given; a missing dir is skipped.
inline void forEachSource(const std::filesystem::path& root, std::initializer_list<const char*> dirs,
                          const std::function<void(const std::string&, const std::string&)>& visit) {
    namespace fs = std::filesystem;
    for (const char* dir : dirs) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream ss;
            ss << in.rdbuf();
            visit(fs::relative(entry.path(), root).generic_string(), stripComments(ss.str()));
        }
    }
}

}  // namespace sourcescan
