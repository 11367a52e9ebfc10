// The folders form layers: a program source includes only its own folder and the folders below
// it, so the folder-level include graph has no cycle. ARCHITECTURE.md describes the layers; a new
// folder must be placed in LAYERS before its code can build on anything. The command line, though
// above the screens, includes none of them.
// The system's calls on files, processes and the signal mask sit behind seams: a program source
// makes them only in the real side of a seam, a file named real_*.cpp, or in console/, which owns
// the terminal device.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/scratch_directory.h"
#include "testing/source_text.h"

namespace {

namespace fs = std::filesystem;

// From the ground up.
const std::vector<std::string> LAYERS = {
    "engine",   "analysis", "text",  "present",      "console", "state", "help",
    "settings", "entry",    "files", "file_screens", "compare", "cli",   "flow"};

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

// The command line stands on the pure layers and the files, never on a screen: its program
// sources include no screen's folder, not the program state, and of the console only the seam
// that removes a file at an ending signal.
const std::set<std::string, std::less<>> SCREEN_FOLDERS = {"entry", "compare", "file_screens"};
const std::set<std::string, std::less<>> SCREEN_HEADERS = {"state/program.h"};
const std::set<std::string, std::less<>> CONSOLE_HEADERS_OF_THE_COMMANDS = {
    "console/signal_removal.h"};

// Why the command line's include borrows from the screens; nullopt where it does not.
std::optional<std::string> screenBorrowing(const Include& include, std::string_view from,
                                           std::string_view to) {
  if (from != "cli") return std::nullopt;
  if (SCREEN_FOLDERS.contains(to) || SCREEN_HEADERS.contains(include.text)) {
    return include.from + " includes \"" + include.text + "\": the command line uses no screen";
  }
  if (to == "console" && !CONSOLE_HEADERS_OF_THE_COMMANDS.contains(include.text)) {
    return include.from + " includes \"" + include.text +
           "\": of the console, the command line uses only its signal removal";
  }
  return std::nullopt;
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
    if (std::optional<std::string> borrowing = screenBorrowing(include, from, to)) {
      violations.push_back(*borrowing);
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

// The system's calls on files and names, processes and the signal mask that only the real side
// of a seam may make.
const std::set<std::string, std::less<>> SYSTEM_CALLS = {
    "access",      "chmod",        "chown",        "close",    "closedir",        "creat",
    "dup",         "dup2",         "faccessat",    "fchmod",   "fchown",          "fcntl",
    "fdatasync",   "fdopendir",    "fopen",        "fstat",    "fstatat",         "getcwd",
    "fsync",       "ftruncate",    "lchown",       "link",     "linkat",          "lseek",
    "lstat",       "memfd_create", "mkdir",        "mkdtemp",  "mkostemp",        "mkstemp",
    "open",        "openat",       "opendir",      "pread",    "pwrite",          "read",
    "readdir",     "realpath",     "rename",       "renameat", "rmdir",           "stat",
    "statvfs",     "symlink",      "truncate",     "unlink",   "unlinkat",        "write",
    "killpg",      "posix_spawn",  "posix_spawnp", "ppoll",    "pthread_sigmask", "sigaction",
    "sigprocmask", "tcgetpgrp",    "tcsetpgrp",    "waitid",   "waitpid",         "signal",
    "kill",        "raise",
};

bool isIdentifierCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Words after which a name is called rather than declared.
bool beginsAnExpression(std::string_view word) {
  return word.empty() || word == "return" || word == "else" || word == "do";
}

// The blanks before `at` skipped backwards.
std::size_t skipBlanksBack(std::string_view code, std::size_t at) {
  while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1])) != 0) --at;
  return at;
}

// The identifier that ends at `end`, "" when none does.
std::string_view wordBefore(std::string_view code, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && isIdentifierCharacter(code[start - 1])) --start;
  return code.substr(start, end - start);
}

// Where the name at `start`, followed by "(", calls the system: unqualified (and not a variable
// of the file's own, `local`) or qualified by "::" or "std::" alone; neither a member (after ".",
// "->" or a class's "::") nor declared (after a type).
bool callsTheSystem(std::string_view code, std::size_t start, bool local) {
  std::size_t before = skipBlanksBack(code, start);
  if (before >= 2 && code.substr(before - 2, 2) == "::") {
    std::string_view qualifier = wordBefore(code, skipBlanksBack(code, before - 2));
    return beginsAnExpression(qualifier) || qualifier == "std";
  }
  if (local || (before >= 1 && code[before - 1] == '.')) return false;
  if (before >= 2 && code.substr(before - 2, 2) == "->") return false;
  return beginsAnExpression(wordBefore(code, before));
}

// Whether the name at `start`..`end` is declared there as a variable or parameter: after a type
// and before ",", ")", "=", ";" or "{".
bool declaresAVariable(std::string_view code, std::size_t start, std::size_t end) {
  std::size_t before = skipBlanksBack(code, start);
  bool afterType =
      before > 0 && (isIdentifierCharacter(code[before - 1]) ||
                     std::string_view("&*>").find(code[before - 1]) != std::string_view::npos);
  if (!afterType || beginsAnExpression(wordBefore(code, before))) return false;
  while (end < code.size() && std::isspace(static_cast<unsigned char>(code[end])) != 0) ++end;
  return end < code.size() && std::string_view(",)=;{").find(code[end]) != std::string_view::npos;
}

// Every call of the system outside the real sides and console/, one line each.
std::vector<std::string> systemCallsOutsideSeams(const fs::path& root) {
  std::vector<std::string> found;
  for (const std::string& folder : LAYERS) {
    if (folder == "console" || !fs::is_directory(root / folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !isProgramSource(entry.path())) continue;
      if (name.starts_with("real_") && name.ends_with(".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = codeOnly(text.str());
      // The file's own variables of these names: a call of one is no system call.
      std::set<std::string, std::less<>> locals;
      for (std::size_t i = 0; i < code.size(); ++i) {
        if (!isIdentifierCharacter(code[i]) || (i > 0 && isIdentifierCharacter(code[i - 1]))) {
          continue;
        }
        std::size_t end = i;
        while (end < code.size() && isIdentifierCharacter(code[end])) ++end;
        std::string word = code.substr(i, end - i);
        if (SYSTEM_CALLS.contains(word) && declaresAVariable(code, i, end)) locals.insert(word);
      }
      int line = 1;
      for (std::size_t i = 0; i < code.size();) {
        if (code[i] == '\n') ++line;
        if (!isIdentifierCharacter(code[i])) {
          ++i;
          continue;
        }
        std::size_t end = i;
        while (end < code.size() && isIdentifierCharacter(code[end])) ++end;
        std::string_view word = std::string_view(code).substr(i, end - i);
        std::size_t next = end;
        while (next < code.size() && (code[next] == ' ' || code[next] == '\t')) ++next;
        if (next < code.size() && code[next] == '(' && SYSTEM_CALLS.contains(word) &&
            callsTheSystem(code, i, locals.contains(word))) {
          found.push_back(folder + "/" + name + ":" + std::to_string(line) + " calls " +
                          std::string(word));
        }
        i = end;
      }
    }
  }
  return found;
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

TEST(LayeringTest, TheCommandLineIncludesNoScreen) {
  ScratchDirectory tree;
  for (const char* folder : {"cli", "console", "state", "entry", "compare", "files"}) {
    fs::create_directories(tree.file(folder));
  }
  tree.write("cli/plan_options.cpp",
             "#include \"entry/year_value_entry.h\"\n#include \"console/console.h\"\n"
             "#include \"console/signal_removal.h\"\n#include \"files/pending_file.h\"\n");
  tree.write("cli/compare_command.cpp",
             "#include \"compare/comparison_run.h\"\n#include \"file_screens/directory.h\"\n");
  tree.write("cli/output_formats.h",
             "#include \"state/program.h\"\n#include \"state/file_system.h\"\n");
  tree.write("cli/compare_command_test.cpp",
             "#include \"compare/comparison_run.h\"\n#include \"state/program.h\"\n");
  tree.write("files/plan_file.h", "#include \"state/program.h\"\n#include \"console/console.h\"\n");

  const std::vector<std::string> violations = layeringViolations(tree.path());
  const std::set<std::string> found(violations.begin(), violations.end());
  const std::set<std::string> expected = {
      "cli/plan_options.cpp includes \"entry/year_value_entry.h\": the command line uses no screen",
      "cli/plan_options.cpp includes \"console/console.h\": of the console, the command line uses "
      "only its signal removal",
      "cli/compare_command.cpp includes \"compare/comparison_run.h\": the command line uses no "
      "screen",
      "cli/compare_command.cpp includes \"file_screens/directory.h\": the command line uses no "
      "screen",
      "cli/output_formats.h includes \"state/program.h\": the command line uses no screen",
  };
  EXPECT_EQ(found, expected);
}

TEST(LayeringTest, TheSystemIsCalledOnlyBehindSeams) {
  const std::vector<std::string> calls = systemCallsOutsideSeams(LENDAXIS_SOURCE_DIR);
  for (const std::string& call : calls) {
    ADD_FAILURE() << call << ": outside console/, only a real_*.cpp file calls the system";
  }
}

TEST(LayeringTest, SystemCallsOutsideTheRealSidesAreFound) {
  ScratchDirectory tree;
  for (const char* folder : {"console", "files", "flow", "cli", "testing"}) {
    fs::create_directories(tree.file(folder));
  }
  tree.write("files/plan.cpp",
             "// open() in a comment is no call\n"
             "int PendingFile::write(std::string_view bytes) { return files_.write(fd, bytes); }\n"
             "int descriptor = ::memfd_create(\"write(\", 0);\n"
             "  if (failed) close(descriptor);\n"
             "const char* text = \"::unlink(x)\"; char quote = '\"';\n"
             "int open(const std::string& path);\n"
             "std::rename(from, to); report->read(buffer);\n"
             "bool load(Reader read) { return read(bytes); }\n"
             "posix_spawnp(&job, path, nullptr, nullptr, argv, envp); ::waitpid(job, &s, 0);\n"
             "sigprocmask(SIG_BLOCK, &set, nullptr); processes.wait(job, 0, got, s);\n");
  tree.write("flow/job.cpp", "/* ::realpath(\n */ int flags() { return ::fcntl(fd, F_GETFL); }\n");
  tree.write("files/real_disk.cpp", "int opened = ::open(path, 0);\n");
  tree.write("files/real_jobs.cpp", "::posix_spawn(&job, p, a, s, v, e); ::waitpid(job, &s, 0);\n");
  tree.write("cli/threads.cpp", "::pthread_sigmask(SIG_SETMASK, &all, &before);\n");
  tree.write("console/terminal.cpp", "::write(1, \"\", 0);\n");
  tree.write("flow/job_test.cpp", "::unlink(\"x\");\n");
  tree.write("testing/helper.cpp", "int fd = mkstemp(name);\n");

  const std::vector<std::string> calls = systemCallsOutsideSeams(tree.path());
  const std::set<std::string> found(calls.begin(), calls.end());
  const std::set<std::string> expected = {
      "files/plan.cpp:3 calls memfd_create", "files/plan.cpp:4 calls close",
      "files/plan.cpp:7 calls rename",       "files/plan.cpp:9 calls posix_spawnp",
      "files/plan.cpp:9 calls waitpid",      "files/plan.cpp:10 calls sigprocmask",
      "flow/job.cpp:2 calls fcntl",          "cli/threads.cpp:1 calls pthread_sigmask",
  };
  EXPECT_EQ(found, expected);
}

}  // namespace
