/*
 * Puts a script named lp in a scratch bin directory and makes that directory the whole PATH of the
 * process until destruction, when the former value returns. Jobs come back by reading the files
 * the script left.
 */
#include "testing/stand_in_printer.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

StandInPrinter::StandInPrinter(Behaviour behaviour) {
  const char* path = std::getenv("PATH");
  // An unset PATH is remembered apart from an empty one, so that it can be unset again.
  hadPath_ = path != nullptr;
  if (hadPath_) savedPath_ = path;
  std::filesystem::create_directory(directory_.file("bin"));
  std::string script;
  switch (behaviour) {
    case Behaviour::Prints:
      // The commands need absolute paths, as PATH holds nothing but the scratch bin.
      script =
          "#!/bin/sh\nexec /bin/cat > \"$(/bin/mktemp '" + directory_.file("job-XXXXXX") + "')\"\n";
      break;
    case Behaviour::Discards:
      script = "#!/bin/sh\nexec /bin/cat > /dev/null\n";
      break;
    case Behaviour::Refuses:
      script = "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n";
      break;
    case Behaviour::Missing:
      break;
  }
  if (!script.empty()) {
    directory_.write("bin/lp", script);
    ::chmod(directory_.file("bin/lp").c_str(), 0755);
  }
  ::setenv("PATH", directory_.file("bin").c_str(), 1);
}

StandInPrinter::~StandInPrinter() {
  if (hadPath_) {
    ::setenv("PATH", savedPath_.c_str(), 1);
  } else {
    ::unsetenv("PATH");
  }
}

std::vector<std::string> StandInPrinter::jobs() const {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory_.path())) {
    // The prefix test passes over bin, which lies beside the jobs.
    if (entry.path().filename().string().rfind("job-", 0) == 0) {
      found.push_back(directory_.read(entry.path().filename().string()));
    }
  }
  return found;
}
