// Each library of the sources includes only itself and the libraries that it uses, as the build lists them, and only
// the platform and the engine see SDL, GL or the operating system. The shared include path would let any other
// include compile, until a link or a change of order breaks it.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "base/strings.h"
#include "platform/files.h"

namespace {

const Files::Path kRoot(VUZI_SOURCE_DIR);

struct Library {
  std::string folder;  ///< From the root, as includes name it.
  std::vector<std::string> uses;
};

/// The `vuzi_library` calls of one build file, by name. Their folders are taken from `prefix`.
void ReadLibraries(const Files::Path& buildFile, const std::string& prefix, std::map<std::string, Library>& libraries) {
  const std::string text = Files::Read(buildFile);
  const std::regex call(R"(vuzi_library\((\w+)\s+(\S+)([^)]*)\))");
  const std::regex keyword(R"(^[A-Z]+$)");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), call); match != std::sregex_iterator(); ++match) {
    Library& library = libraries[(*match)[1].str()];
    const std::string folder = (*match)[2].str();
    library.folder = folder == "." ? prefix.substr(0, prefix.size() - 1) : prefix + folder;
    bool inUses = false;
    std::istringstream words((*match)[3].str());
    for (std::string word; words >> word;) {
      if (std::regex_match(word, keyword))
        inUses = word == "USES";
      else if (inUses && word.starts_with("vuzi_"))
        library.uses.push_back(word);
    }
  }
}

/// The folders that a library may include from: its own and those of every library that it uses, directly or not.
std::set<std::string> Reach(const std::map<std::string, Library>& libraries, const std::string& name) {
  std::set<std::string> folders;
  std::vector<std::string> open{name};
  std::set<std::string> seen{name};
  while (!open.empty()) {
    const Library& library = libraries.at(open.back());
    open.pop_back();
    folders.insert(library.folder);
    for (const std::string& used : library.uses) {
      if (libraries.contains(used) && seen.insert(used).second) open.push_back(used);
    }
  }
  return folders;
}

/// The deepest of the folders that holds the path, or nothing.
std::optional<std::string> FolderOf(const std::map<std::string, Library>& libraries, const std::string& path) {
  std::optional<std::string> best;
  for (const auto& [name, library] : libraries) {
    if (!path.starts_with(library.folder + "/")) continue;
    if (!best || library.folder.size() > libraries.at(*best).folder.size()) best = name;
  }
  return best;
}

TEST(Layers, EachLibraryIncludesOnlyWhatItUses) {
  std::map<std::string, Library> libraries;
  ReadLibraries(kRoot / "src/CMakeLists.txt", "", libraries);
  ReadLibraries(kRoot / "server/CMakeLists.txt", "server/", libraries);
  ASSERT_GT(libraries.size(), 10u);
  ASSERT_TRUE(libraries.contains("vuzi_server"));

  const std::regex local(R"(^\s*#\s*include\s+"([^"]+)\")");
  const std::regex system(R"(^\s*#\s*include\s+<(SDL|GLES|EGL|GL/|sys/|unistd\.h|fcntl\.h|dlfcn\.h|netinet/|arpa/))");
  size_t checked = 0;
  for (const std::string top : {"src", "server"}) {
    for (const Files::Path& file : Files::ListTree(kRoot / top)) {
      const std::string extension = file.extension().string();
      if (extension != ".cpp" && extension != ".h" && extension != ".def") continue;
      const std::string path = std::filesystem::relative(file, kRoot).generic_string();
      const std::optional<std::string> owner = FolderOf(libraries, top == "src" ? path.substr(4) : path);
      if (!owner) continue;
      const std::set<std::string> reach = Reach(libraries, *owner);
      const std::string& folder = libraries.at(*owner).folder;
      const bool seesTheSystem = folder == "platform" || folder == "engine" || folder.starts_with("engine/");
      int number = 0;
      for (const std::string& line : Strings::Split(Files::Read(file), '\n')) {
        ++number;
        if (line.find("#") == std::string::npos) continue;
        std::smatch match;
        if (std::regex_search(line, match, local)) {
          const std::optional<std::string> included = FolderOf(libraries, match[1].str());
          EXPECT_TRUE(!included || reach.contains(libraries.at(*included).folder))
              << path << ":" << number << " includes " << match[1] << ", which " << *owner << " does not use";
        } else if (std::regex_search(line, match, system)) {
          EXPECT_TRUE(seesTheSystem) << path << ":" << number << " includes <" << match[1]
                                     << "...>, which only the platform and the engine see";
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000u);
}

}  // namespace
