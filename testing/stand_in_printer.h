#pragma once
// A stand-in for the spooler's `lp` command: a script in a scratch directory that PATH points
// to for the life of the object. It keeps each job it is given as a file.

#include <string>
#include <vector>

#include "testing/scratch_directory.h"

class StandInPrinter {
 public:
  enum class Behaviour {
    Prints,    // keeps the job and succeeds
    Discards,  // reads the job, keeps nothing and succeeds (for long runs)
    Refuses,   // says there is no destination and fails, without reading the job
    Missing,   // there is no lp on PATH at all
  };
  explicit StandInPrinter(Behaviour behaviour);
  ~StandInPrinter();
  StandInPrinter(const StandInPrinter&) = delete;
  StandInPrinter& operator=(const StandInPrinter&) = delete;

  // The jobs received, in no particular order.
  std::vector<std::string> jobs() const;

 private:
  ScratchDirectory directory_;
  std::string savedPath_;
  bool hadPath_ = false;
};
