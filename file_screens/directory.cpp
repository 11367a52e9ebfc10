/*
 * Lists files by wildcard and runs the screen on which the path and the two file specifications
 * are changed. A listing splits a combined name into directory and pattern, collects and sorts the
 * matching entries, and lays them out in columns; a failure goes to generalTrap and comes back as
 * false. The screen is a loop over a command table, in which each action works on
 * program.directories and returns how the next round has to start. Prompts write their answers
 * straight into those settings, where the next listing finds them.
 */
#include "file_screens/directory.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "console/menu_table.h"
#include "file_screens/error_trap.h"
#include "help/help_topics.h"
#include "help/messages.h"

namespace {

// Names are laid out in columns of this width, four to a screen line.
constexpr std::size_t LISTING_COLUMN = 20;

// The cast matters where char is signed: bytes above 127 would be negative, and tolower is
// undefined for negative values other than EOF.
char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The entries of `directory` that match, sorted by name. Returns 0, or the errno of a directory
// that cannot be read.
int readEntries(FileSystem& files, const std::string& directory, std::string_view pattern,
                std::vector<DirectoryEntry>& entries) {
  std::vector<DirectoryEntry> all;
  if (int error = files.listDirectory(directory, all); error != 0) return error;
  // Names starting with a dot are the system's hidden files; a pattern that starts with one
  // asks for them.
  bool showHidden = !pattern.empty() && pattern.front() == '.';
  for (DirectoryEntry& entry : all) {
    if (entry.name.front() == '.' && !showHidden) continue;
    if (!wildcardMatch(pattern, entry.name)) continue;
    entries.push_back(std::move(entry));
  }
  // Compares bytes, so capitals sort before small letters ("C.PRN" before "a.inp"), although
  // matching ignores case.
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return 0;
}

// Each name starts at a column boundary, at least one blank after the one before it. A screen
// line is printed whole, so that a stop at a screenful comes between lines.
void printEntries(Console& console, const std::vector<DirectoryEntry>& entries) {
  std::string line;
  for (const DirectoryEntry& entry : entries) {
    std::string text = entry.name + (entry.isDirectory ? " <DIR>" : "");
    // Division plus one gives the first column boundary strictly past the end of the line: 5
    // characters give 20, 26 give 40, and exactly 20 give 40 as well, so two names never touch.
    std::size_t start = line.empty() ? 0 : (line.size() / LISTING_COLUMN + 1) * LISTING_COLUMN;
    // The test for an empty line lets a name wider than the screen be printed by itself, without
    // an empty line ahead of it.
    if (!line.empty() && start + text.size() > static_cast<std::size_t>(SCREEN_WIDTH)) {
      printLine(console, line);
      line.clear();
      start = 0;
    }
    line += std::string(start - line.size(), ' ') + text;
  }
  if (!line.empty()) printLine(console, line);
}

// The full path with a closing slash, for the first line of a listing. If it cannot be resolved
// the name is returned as given, so this line never makes a listing fail. A successful resolve
// must give some text, because back() needs a character.
std::string absoluteDirectory(FileSystem& files, const std::string& directory) {
  std::string text;
  if (files.resolve(directory, text) != 0) return directory;
  if (text.back() != '/') text += '/';
  return text;
}

// `spec` is both the value shown and the place for the answer, so the old one is gone once ENTER
// is hit. ENTER alone leaves it empty; behind a path that ends in "/" this lists all files.
void specPrompt(Program& program, std::string_view heading, std::string& spec,
                std::string_view kind, std::string_view example) {
  Console& console = program.console;
  clearScreen(console);
  printTopMargin(console);
  printPieces(console, {{ColourRole::Regular, heading}, {ColourRole::Selection, spec}});
  printLine(console);
  selectRole(console, ColourRole::Regular);
  printLine(console);
  printLine(console, " Enter a DOS file specification to control the type of " + std::string(kind) +
                         " data files");
  printLine(console, " displayed.  Hitting ENTER on a blank line will allow display of all files.");
  printLine(console);
  printLine(console, " An example would be " + std::string(example));
  printLine(console);
  printPieces(console, {{ColourRole::Prompt, " Enter new file specification here --->  "}});
  selectRole(console, ColourRole::Selection);
  spec = readWholeLine(console);
  selectRole(console, ColourRole::Regular);
  clearScreen(console);
  printTopMargin(console);
}

void settingLine(Console& console, std::string_view label, const std::string& value) {
  printPieces(console, {{ColourRole::Regular, label}, {ColourRole::Selection, value}});
  printLine(console);
  selectRole(console, ColourRole::Regular);
  printLine(console);
}

}  // namespace

// On a mismatch the walk returns to just after the last star and lets that star take one more
// character of the name. One backtrack point is enough, because whatever an earlier star could
// still take, the later one can take instead.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
  // Greedy matching with one backtrack point: the last "*" seen.
  std::size_t p = 0, n = 0, starAt = std::string_view::npos, resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star stands for nothing at first, so n stays where it is. Testing for it before the
      // literal comparison keeps a "*" in the name from using it up as an ordinary character.
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // Example: "*a*b" on "xabx". After "b" matches, the pattern is used up with "x" left over,
      // so the second star takes "b" and then "x"; the name ends while the pattern still wants its
      // "b", and the result is false.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Whatever remains after the trailing stars needs characters the name no longer has: "a*" fails
  // on an empty name because the "a" is left.
  return p == pattern.size();
}

bool showListing(Program& program, const std::string& pathAndSpec) {
  std::size_t slash = pathAndSpec.rfind('/');
  std::string directory = slash == std::string::npos ? "." : pathAndSpec.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? pathAndSpec : pathAndSpec.substr(slash + 1);
  if (pattern.empty()) pattern = "*";

  std::vector<DirectoryEntry> entries;
  if (int error = readEntries(program.fileSystem, directory, pattern, entries); error != 0) {
    generalTrap(program, errorNumberForHost(error, true));
    return false;
  }
  // A directory that can be read but holds no match counts as a failure too, so the lines below
  // can rely on at least one entry.
  if (entries.empty()) {
    generalTrap(program, error_number::FILE_NOT_FOUND);
    return false;
  }
  Console& console = program.console;
  printLine(console, absoluteDirectory(program.fileSystem, directory));
  printEntries(console, entries);
  // A free space that cannot be learned is shown as none.
  unsigned long long freeBytes = 0;
  if (program.fileSystem.freeSpace(directory, freeBytes) != 0) freeBytes = 0;
  printLine(console, " " + std::to_string(freeBytes) + " Bytes free");
  return true;
}

bool listFiles(Program& program, const std::string& path, const std::string& spec) {
  Console& console = program.console;
  clearScreen(console);
  print(console, "Directory for . . . " + path);
  // The empty last piece prints no text; it is there for its role, so that the listing does not
  // start in Selection.
  printPieces(console, {{ColourRole::Selection, spec}, {ColourRole::Regular, ""}});
  printLine(console);
  // Starts as true, so a display cut short before showListing returns is not reported as a failed
  // listing.
  bool listed = true;
  showPaged(console, [&] {
    listed = showListing(program, path + spec);
    if (listed) printLine(console);
  });
  return listed;
}

void inputSpecPrompt(Program& program) {
  specPrompt(program, " Currently selected  INPUT FILE SPEC --------->   ",
             program.directories.inputFileSpec, "input", "*.INP");
}

void outputSpecPrompt(Program& program) {
  specPrompt(program, " Currently selected  OUTPUT FILE SPEC --------->   ",
             program.directories.outputFileSpec, "output", "*.PRN");
}

void drivePathPrompt(Program& program) {
  Console& console = program.console;
  std::string& path = program.directories.defaultPath;
  for (;;) {
    clearScreen(console);
    printTopMargin(console);
    selectRole(console, ColourRole::Regular);
    for (std::string_view line :
         {"", " Enter drive letter and path where data files are stored.", "",
          " Typical examples are:  B:", "                        D:\\LEND\\", "",
          " Note:  Be sure to end with \\ or :", "", "", ""}) {
      printLine(console, line);
    }
    print(console, " DRIVE\\PATH-->  ");
    selectRole(console, ColourRole::Selection);
    // Stored before it is checked. The return below is the only exit, so a refused path is
    // replaced before the caller sees it. There the test for an empty path has to come first,
    // because back() needs a character.
    path = readWholeLine(console);
    selectRole(console, ColourRole::Regular);
    // "/" is this system's directory separator, so a path ending in it is accepted as well.
    if (path.empty() || path.back() == ':' || path.back() == '\\' || path.back() == '/') return;
    printLine(console);
    bellLine(console);
    printLinePieces(console, {{ColourRole::Prompt, message::PATH_ENDING}});
    selectRole(console, ColourRole::Regular);
    keyWaitPrompt(console);
  }
}

namespace {

// What follows a command on the directory screen.
enum class AfterCommand {
  FreshScreen,  // the screen again on a cleared screen, below its top margin
  ScreenReady,  // the screen again where the command left the cursor
  Leave,
};
using DirectoryAction = AfterCommand (*)(Program&);

// Adapts a plain prompt to the command table. The function and what follows it are template
// arguments, so each pair becomes a function of its own that fits the DirectoryAction pointer.
template <void (*Prompt)(Program&), AfterCommand After>
AfterCommand prompt(Program& program) {
  Prompt(program);
  return After;
}

AfterCommand help(Program& program) {
  showHelp(program.console, HelpTopic::Directories);
  return AfterCommand::FreshScreen;
}

AfterCommand listAllFiles(Program& program) {
  Console& console = program.console;
  const std::string& path = program.directories.defaultPath;
  clearScreen(console);
  print(console, "Directory for . . . ");
  printPieces(console, {{ColourRole::Selection, path}});
  printLine(console);
  selectRole(console, ColourRole::Regular);
  printLine(console);
  // The closing wait is part of the paged display, so that its line scrolls nothing unread.
  showPagedToKeyWait(console, [&] {
    // The error message has already waited for a key, so a failed listing skips the closing wait.
    if (!showListing(program, path)) return;
    printLine(console);
    keyWaitPrompt(console);
  });
  return AfterCommand::ScreenReady;
}

// The member pointer fixes which specification is used, not its text; that is read at each call,
// so a change made on this screen counts for the next listing.
template <std::string DirectorySettings::*Spec>
AfterCommand listMatchingFiles(Program& program) {
  Console& console = program.console;
  showPagedToKeyWait(console, [&] {
    listFiles(program, program.directories.defaultPath, program.directories.*Spec);
    keyWaitPrompt(console);
  });
  return AfterCommand::ScreenReady;
}

AfterCommand leave(Program&) {
  return AfterCommand::Leave;
}

// Rows counted from the first command's; the prompts for the file specifications leave their own
// top margin.
constexpr MenuCommand<DirectoryAction> COMMANDS[] = {
    {0, 7, 'P', "  to set the disk drive or path for data files.",
     prompt<drivePathPrompt, AfterCommand::FreshScreen>},
    {1, 7, 'I', "  to set the input  file specification for directory listings.",
     prompt<inputSpecPrompt, AfterCommand::ScreenReady>},
    {2, 7, 'O', "  to set the output file specification for directory listings.",
     prompt<outputSpecPrompt, AfterCommand::ScreenReady>},
    {4, 7, 'H', "  for HELP.", help},
    {6, 7, ENTER_KEY, " to display all files in default drive/path.", listAllFiles},
    {7, 7, '1', "     to display files matching input  specification.",
     listMatchingFiles<&DirectorySettings::inputFileSpec>},
    {8, 7, '2', "     to display files matching output specification.",
     listMatchingFiles<&DirectorySettings::outputFileSpec>},
    {10, 7, 'Q', "     to return to previous screen.", leave},
};

void drawDirectoryScreen(Program& program) {
  Console& console = program.console;
  const DirectorySettings& settings = program.directories;
  settingLine(console, " Current DEFAULT DRIVE/PATH -->  ", settings.defaultPath);
  settingLine(console, " Current  INPUT FILE SPEC ---->  ", settings.inputFileSpec);
  settingLine(console, " Current OUTPUT FILE SPEC ---->  ", settings.outputFileSpec);
  printLinePieces(console, {{ColourRole::Prompt, " Hit . . ."}});
  selectRole(console, ColourRole::Regular);
  printLine(console);
  drawMenuCommands(console, COMMANDS);
}

}  // namespace

void directoryScreen(Program& program) {
  Console& console = program.console;
  AfterCommand after = AfterCommand::FreshScreen;
  for (;;) {
    // Skipped after ScreenReady: the specification prompts have already cleared the screen and set
    // the margin, while the key wait after a listing has only cleared it, so there the settings
    // start on the top row.
    if (after == AfterCommand::FreshScreen) {
      clearScreen(console);
      printTopMargin(console);
    }
    drawDirectoryScreen(program);
    after = waitForCommand(console, COMMANDS).action(program);
    if (after == AfterCommand::Leave) return;
  }
}
