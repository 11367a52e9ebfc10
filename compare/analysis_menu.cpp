#include "compare/analysis_menu.h"

// Placeholder until the comparison analyzer lands: the A command does nothing yet.
Outcome analysisMenu(Program&) {
  return Outcome::Completed;
}
