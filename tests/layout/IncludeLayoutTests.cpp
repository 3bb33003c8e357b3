// The folders' include relations against the diagram in docs/architecture.dot: an include
// from one folder into another needs the diagram's arrow, and every arrow must still be an
// include of the code, so the picture the documentation shows is the code's own.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct Diagram
{
    std::set<std::string> folders;                        // the nodes: folders from the root
    std::set<std::pair<std::string, std::string>> arrows; // from, to
};

// Node statements ("name" [...]) and arrows ("a" -> "b"), one a line, names quoted.
Diagram ReadDiagram(const fs::path& dot)
{
    static const std::regex node(R"re(^\s*"([^"]+)"\s*\[)re");
    static const std::regex arrow(R"re(^\s*"([^"]+)"\s*->\s*"([^"]+)")re");
    Diagram diagram;
    std::ifstream file(dot);
    std::string line;
    std::smatch match;
    while (std::getline(file, line))
    {
        if (std::regex_search(line, match, node))
            diagram.folders.insert(match[1]);
        else if (std::regex_search(line, match, arrow))
            diagram.arrows.insert({match[1], match[2]});
    }
    return diagram;
}

bool IsSource(const fs::path& path)
{
    static const std::set<std::string> extensions = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    return extensions.count(path.extension().string()) != 0;
}

// Build trees (build/, build-asan/, any folder CMake configured) and hidden folders hold
// generated sources that are not ours.
bool IsSkipped(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
           fs::exists(folder / "CMakeCache.txt");
}

std::vector<fs::path> SourceFiles(const fs::path& root)
{
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory() && IsSkipped(it->path()))
            it.disable_recursion_pending();
        else if (it->is_regular_file() && IsSource(it->path()))
            files.push_back(it->path().lexically_relative(root));
    }
    return files;
}

// The deepest folder of the diagram that holds path; "" when none does.
std::string FolderOf(const fs::path& path, const std::set<std::string>& folders)
{
    std::string found;
    fs::path prefix;
    for (const fs::path& part : path.parent_path())
    {
        prefix /= part;
        if (folders.count(prefix.generic_string()) != 0)
            found = prefix.generic_string();
    }
    return found;
}

// Where a quoted include lands, as the build's include paths find it: beside the including
// file, from the root, or from tests/ (the test support library's path, which bench shares).
// Empty for a header outside the tree.
fs::path Resolve(const fs::path& root, const fs::path& file, const std::string& include)
{
    for (const fs::path& base : {file.parent_path(), fs::path(), fs::path("tests")})
        if (fs::is_regular_file(root / base / include))
            return (base / include).lexically_normal();
    return {};
}

struct Layout
{
    // Each include from one folder of the diagram into another, by arrow, with the first
    // file that makes it: "engine/Engine.h includes audio/SoundManager.h".
    std::map<std::pair<std::string, std::string>, std::string> includes;
    // Source files in no folder of the diagram.
    std::vector<std::string> strays;
};

Layout ReadLayout(const fs::path& root, const std::set<std::string>& folders)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    Layout layout;
    for (const fs::path& file : SourceFiles(root))
    {
        const std::string from = FolderOf(file, folders);
        if (from.empty())
        {
            layout.strays.push_back(file.generic_string());
            continue;
        }
        std::ifstream text(root / file);
        std::string line;
        std::smatch match;
        while (std::getline(text, line))
        {
            if (!std::regex_search(line, match, include))
                continue;
            const fs::path target = Resolve(root, file, match[1]);
            const std::string to = target.empty() ? "" : FolderOf(target, folders);
            if (!to.empty() && to != from)
                layout.includes.emplace(std::make_pair(from, to),
                                        file.generic_string() + " includes " + target.generic_string());
        }
    }
    return layout;
}

// The faults of the tree against its diagram, one line each.
std::vector<std::string> LayoutFaults(const fs::path& root, const fs::path& dot)
{
    const Diagram diagram = ReadDiagram(dot);
    std::vector<std::string> faults;
    if (diagram.folders.empty())
        faults.push_back("no folder in " + dot.generic_string());
    for (const std::string& folder : diagram.folders)
        if (!fs::is_directory(root / folder))
            faults.push_back("the diagram's folder " + folder + " does not exist");
    const Layout layout = ReadLayout(root, diagram.folders);
    for (const auto& [arrow, example] : layout.includes)
        if (diagram.arrows.count(arrow) == 0)
            faults.push_back(example + ", but the diagram has no arrow " + arrow.first + " -> " +
                             arrow.second);
    for (const auto& arrow : diagram.arrows)
        if (layout.includes.count(arrow) == 0)
            faults.push_back("the diagram's arrow " + arrow.first + " -> " + arrow.second +
                             " is no include of the code");
    for (const std::string& stray : layout.strays)
        faults.push_back(stray + " is in no folder of the diagram");
    return faults;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(IncludeLayout, TheSourceTreeIncludesExactlyWhatTheDiagramShows)
{
    const std::vector<std::string> faults =
        LayoutFaults(VELM_SOURCE_DIR, fs::path(VELM_SOURCE_DIR) / "docs/architecture.dot");
    EXPECT_TRUE(faults.empty()) << Joined(faults)
                                << "Change the include, or the diagram in docs/architecture.dot "
                                   "(then scripts/render-architecture).";
}

// A small tree with each kind of fault, so the check is seen to catch them.
TEST(IncludeLayout, ReportsAForbiddenIncludeAStaleArrowAndAFolderOutsideTheDiagram)
{
    VelmTest::TempDir tree;
    tree.Write("engine/Engine.h", "#pragma once\n#include \"game/Mode.h\"\n#include <vector>\n");
    tree.Write("engine/Clock.h", "#include \"Engine.h\"\n#include \"not/in/the/tree.h\"\n");
    tree.Write("game/Mode.h", "#pragma once\n  #  include \"engine/Engine.h\"\n");
    tree.Write("tests/support/Help.h", "#pragma once\n");
    tree.Write("tests/game/ModeTests.cpp", "#include \"support/Help.h\"\n#include \"game/Mode.h\"\n");
    tree.Write("extra/Stray.cpp", "\n");
    tree.Write("build-x/Generated.cpp", "#include \"game/Mode.h\"\n");
    const fs::path dot = tree.Write("layout.dot", "digraph {\n"
                                                  "  \"engine\" [label=\"e\"];\n"
                                                  "  \"game\" [label=\"g\"];\n"
                                                  "  \"tests\" [label=\"t\"];\n"
                                                  "  \"game\" -> \"engine\";\n"
                                                  "  \"tests\" -> \"game\";\n"
                                                  "  \"tests\" -> \"engine\";\n"
                                                  "}\n");

    const std::vector<std::string> faults = LayoutFaults(tree.Path(), dot);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "engine/Engine.h includes game/Mode.h, but the diagram has no arrow engine -> game",
                          "the diagram's arrow tests -> engine is no include of the code",
                          "extra/Stray.cpp is in no folder of the diagram",
                      }));
}

} // namespace
