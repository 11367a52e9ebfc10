#pragma once
// Everything that lives for the run, in one place, passed by reference to every procedure.

#include <functional>
#include <string>
#include <string_view>

#include "analysis/comparison_setup.h"
#include "console/console.h"
#include "engine/loan_plan.h"
#include "state/file_system.h"
#include "state/processes.h"

struct RunFlags {
  bool returnToMenu = false;   // set on every entry of the main menu
  bool unsavedInputs = false;  // the inputs changed since the last save or load
};

// Where files are found and which ones the listings show; the texts exactly as typed.
struct DirectorySettings {
  std::string defaultPath;     // put in front of every file name, except the configuration file
  std::string inputFileSpec;   // e.g. *.INP
  std::string outputFileSpec;  // e.g. *.PRN
  friend bool operator==(const DirectorySettings&, const DirectorySettings&) = default;
};

// The name as the program opens it and shows it: defaultPath in front.
inline std::string inDefaultPath(const DirectorySettings& directories, std::string_view name) {
  std::string path = directories.defaultPath;
  path += name;
  return path;
}

struct ErrorFlags {
  bool printerFault = false;
  bool configReadFailed = false;
};

// The last answers typed at the file prompts, exactly as typed (without defaultPath).
struct FileNames {
  std::string inputFileName;
  std::string saveFileName;
  std::string outputFileName;
};

// Values of a refinance comparison run, kept between runs as their last values.
struct RefinanceValues {
  float offsetRemainingPrincipal = 0;  // dollars
  float leftoverRefinancePercent = 0;  // percent of offsetRemainingPrincipal
  bool leftoverPointsNote = false;
};

// The schedule whose entry is under way, so that a plan kept before the entry ends (a recovery
// file) can hold a schedule that computes.
struct ScheduleEntry {
  YearSchedule LoanPlan::*schedule = nullptr;  // none while no schedule is being entered
  YearSchedule before{};                       // the schedule as it stood before the entry
  bool firstEntryMade = false;  // year 1's value, or a one-time schedule's first year and value
  bool carriedForward = false;  // Q completes it by carrying values forward
};

// The configuration as this run found it at start-up, so that the exit writes this run's changes
// over the file as it then stands (another program may have written it meanwhile).
struct ConfigurationAtStart {
  ColourScheme colours;
  DirectorySettings directories;
};

struct Program {
  // The program's top gives it the real file system and processes; a test may give sides of its
  // own.
  explicit Program(Console& programConsole, FileSystem& files, Processes& programProcesses)
      : console(programConsole), fileSystem(files), processes(programProcesses) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& console;
  FileSystem& fileSystem;
  Processes& processes;
  LoanPlan plan;
  YearSchedule displaySchedule{};  // scratch copy for the input displays
  ComputationAdjustments adjustments;
  RunFlags flags;
  DirectorySettings directories;
  ComparisonSetup comparison;
  RefinanceValues refinance;
  ErrorFlags errors;
  FileNames names;
  ScheduleEntry scheduleEntry;
  ConfigurationAtStart configurationAtStart;
};

// What a procedure that can abandon its caller's work returns; passed up to the main menu.
enum class Outcome { Completed, BackToMenu };
