// Layers are value-initialised and declare no constructor: every member of a layer
// class gets its start value where it is declared. A constructor that forgets a
// member, or a member with no initializer, would start with whatever the heap held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string stripComments(const std::string& text) {
    static const std::regex block(R"(/\*[\s\S]*?\*/)");
    static const std::regex line(R"(//[^\n]*)");
    return std::regex_replace(std::regex_replace(text, block, " "), line, " ");
}

// The body of the class whose head ends at `open` (the opening brace), braces balanced.
std::string classBody(const std::string& code, size_t open) {
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}' && --depth == 0) return code.substr(open + 1, i - open - 1);
    }
    return code.substr(open + 1);
}

// Drops nested braces (function bodies, initializers) so only declarations remain.
std::string topLevel(const std::string& body) {
    std::string out;
    int depth = 0;
    for (char c : body) {
        if (c == '{') {
            if (depth++ == 0) out += "{}";
            continue;
        }
        if (c == '}') {
            --depth;
            continue;
        }
        if (depth == 0) out += c;
    }
    return out;
}

// Problems of every class in `code` that derives from a layer class.
std::vector<std::string> problems(const std::string& file, const std::string& raw) {
    static const std::regex head(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+(CZuLayer|C[A-Z]\w*)\s*\{)");
    // A data member: a type and a name, optional array extent, then ';' with no
    // initializer. Functions, using, friend and static members are not members here.
    static const std::regex member(R"((?:^|[;:}])\s*((?:const\s+)?[\w:<>,\*& ]+?[\s\*&]+(\w+)(?:\[[^\]]*\])*)\s*;)");
    const std::string code = stripComments(raw);
    std::vector<std::string> found;
    for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it) {
        const std::string name = (*it)[1];
        const size_t open = it->position() + it->length() - 1;
        const std::string decls = topLevel(classBody(code, open));
        const std::regex ctor(std::regex_replace(std::string(R"((^|[;{}:\s])NAME\s*\()"), std::regex("NAME"), name));
        if (std::regex_search(decls, ctor)) found.push_back(file + ": " + name + " declares a constructor");
        for (std::sregex_iterator m(decls.begin(), decls.end(), member); m != end; ++m) {
            const std::string decl = (*m)[1];
            if (std::regex_search(decl, std::regex(R"(\b(using|friend|static|return|typedef|public|private|protected)\b)")))
                continue;
            found.push_back(file + ": " + name + " member without a start value: " + decl);
        }
    }
    return found;
}

std::vector<std::string> scan(const fs::path& root) {
    std::vector<std::string> found;
    for (const char* dir : {"game", "desktop"}) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            for (auto& p : problems(fs::relative(entry.path(), root).generic_string(), readFile(entry.path())))
                found.push_back(p);
        }
    }
    return found;
}

TEST(LayerInitRule, EveryLayerMemberStartsWhereItIsDeclared) {
    const auto found = scan(testpaths::sourceDir());
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

TEST(LayerInitRule, TheScanCatchesAConstructorAndAnUnsetMember) {
    struct Case {
        const char* code;
        size_t problems;
    };
    const Case cases[] = {
        {"class A : public CZuLayer {\n public:\n  int32_t state2 = 0;\n  S_SELECT_MENU menu{};\n"
         "  void f(int a);\n  bool init() override { int x; return x; }\n};",
         0},
        {"class A : public CZuLayer {\n public:\n  A() : b(1) {}\n  int b = 0;\n};", 1},
        {"class A : public CZuLayer {\n  int32_t count;\n  std::array<int, 3> marks;\n  float f{};\n};", 2},
        {"class B : public CSceneGame {\n  engine::Node* node;\n};", 1},
        {"class C : public Other {\n  int unset;\n};", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(problems("probe.h", c.code).size(), c.problems) << c.code;
}

}  // namespace
