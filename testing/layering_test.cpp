// The folders form layers: a program source includes only its own folder and the folders below
// it, so the folder-level include graph has no cycle. ARCHITECTURE.md describes the layers; a new
// folder must be placed in LAYERS before its code can build on anything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/scratch_directory.h"

namespace {

namespace fs = std::filesystem;

// From the ground up.
const std::vector<std::string> LAYERS = {"engine", "analysis", "console", "state", "help",
                                         "entry",  "files",    "compare", "cli",   "flow"};

// Test support, benchmarks and fuzz targets: above every layer, never linked into the program.
const std::set<std::string> SUPPORT_FOLDERS = {"testing", "bench", "fuzz"};

int layerOf(const std::string& folder) {
  for (std::size_t i = 0; i < LAYERS.size(); ++i) {
    if (LAYERS[i] == folder) return static_cast<int>(i);
  }
  return -1;
}

// Tests, benchmarks and fuzz targets may reach into testing/ and above; the program may not.
bool isProgramSource(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string ext = file.extension().string();
  if (ext != ".cpp" && ext != ".h") return false;
  for (std::string_view support : {"_test.cpp", "_bench.cpp", "_fuzz.cpp"}) {
    if (name.ends_with(support)) return false;
  }
  return true;
}

// The target of an #include line (blanks allowed around '#' and after "include"), with
// whether it is quoted; nothing for any other line.
std::optional<std::pair<std::string, bool>> includeTarget(std::string_view line) {
  auto skipBlanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skipBlanks();
  if (!line.starts_with('#')) return std::nullopt;
  line.remove_prefix(1);
  skipBlanks();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skipBlanks();
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char close = line.front() == '"' ? '"' : '>';
  const std::size_t end = line.find(close, 1);
  if (end == std::string_view::npos || end == 1) return std::nullopt;
  return std::pair{std::string(line.substr(1, end - 1)), close == '"'};
}

struct Include {
  std::string from;  // folder/file
  std::string text;  // as written between the quotes or angle brackets
  bool quoted;
};

std::vector<Include> includesOf(const fs::path& root) {
  std::vector<Include> found;
  for (const std::string& folder : LAYERS) {
    if (!fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !isProgramSource(entry.path())) continue;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        if (auto target = includeTarget(line)) {
          found.push_back(
              {folder + "/" + entry.path().filename().string(), target->first, target->second});
        }
      }
    }
  }
  return found;
}

// Every include that breaks the layering, one line each; empty when the tree is in order.
std::vector<std::string> layeringViolations(const fs::path& root) {
  std::vector<std::string> violations;
  std::map<std::string, std::set<std::string>> graph;  // folder -> folders it includes
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
    bool hasSource = false;
    for (const fs::directory_entry& file : fs::directory_iterator(entry.path())) {
      hasSource = hasSource || file.path().extension() == ".cpp" || file.path().extension() == ".h";
    }
    if (hasSource && !SUPPORT_FOLDERS.contains(name) && layerOf(name) < 0) {
      violations.push_back(name + "/ is in no layer");
    }
  }
  for (const Include& include : includesOf(root)) {
    const std::string from = include.from.substr(0, include.from.find('/'));
    const std::size_t slash = include.text.find('/');
    if (!include.quoted) {
      // Standard headers have neither an extension nor a folder.
      const bool standard =
          include.text.find('.') == std::string::npos && slash == std::string::npos;
      if ((from == "engine" || from == "analysis") && !standard) {
        violations.push_back(include.from + " includes <" + include.text + ">: the " +
                             (from == "engine" ? "engine" : "comparison core") +
                             " uses the standard library alone");
      }
      continue;
    }
    const std::string to = slash == std::string::npos ? "" : include.text.substr(0, slash);
    graph[from].insert(to);
    if (layerOf(to) < 0) {
      violations.push_back(include.from + " includes \"" + include.text + "\" outside the layers");
    } else if (layerOf(to) > layerOf(from)) {
      violations.push_back(include.from + " includes \"" + include.text + "\", a layer above");
    }
  }
  // A cycle needs an edge upwards, which is reported above; this catches a cycle even if the
  // order itself were edited to hide one.
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::function<bool(const std::string&)> cyclic = [&](const std::string& folder) {
    state[folder] = 1;
    for (const std::string& next : graph[folder]) {
      if (next == folder) continue;
      if (state[next] == 1 || (state[next] == 0 && cyclic(next))) return true;
    }
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, edges] : graph) {
    if (state[folder] == 0 && cyclic(folder)) {
      violations.push_back("the folders' includes form a cycle through " + folder + "/");
      break;
    }
  }
  return violations;
}

TEST(LayeringTest, TheSourceTreeIncludesOnlyDownwards) {
  const std::vector<std::string> violations = layeringViolations(LENDAXIS_SOURCE_DIR);
  for (const std::string& v : violations) ADD_FAILURE() << v;
}

TEST(LayeringTest, UpwardIncludesForeignHeadersAndCyclesAreFound) {
  ScratchDirectory tree;
  fs::create_directories(tree.file("engine"));
  fs::create_directories(tree.file("console"));
  fs::create_directories(tree.file("files"));
  fs::create_directories(tree.file("gadgets"));
  tree.write("engine/cost.cpp", "#include <vector>\n#include <sys/stat.h>\n");
  tree.write("console/console.h", "#include \"engine/cost.h\"\n#include \"files/plan.h\"\n");
  tree.write("files/plan.h", "  #  include \"console/console.h\"\n");
  tree.write("files/plan_test.cpp", "#include \"flow/anything.h\"\n");
  tree.write("gadgets/gadget.h", "\n");

  const std::vector<std::string> violations = layeringViolations(tree.path());
  const std::set<std::string> found(violations.begin(), violations.end());
  const std::set<std::string> expected = {
      "gadgets/ is in no layer",
      "engine/cost.cpp includes <sys/stat.h>: the engine uses the standard library alone",
      "console/console.h includes \"files/plan.h\", a layer above",
      "the folders' includes form a cycle through console/",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
