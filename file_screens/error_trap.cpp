/*
 * Turns a failed step's error number into a screen the user reads, or into the end of the program.
 * The traps that return show their lines through showMessage and finish with keyWaitPrompt. A
 * number without lines goes to fatalEnd, which never returns to its caller.
 */
#include "file_screens/error_trap.h"

#include <span>

#include "engine/number_text.h"
#include "files/program_end.h"
#include "files/recovery_file.h"
#include "help/messages.h"

namespace {

using Lines = std::span<const std::string_view>;

// Selects no role, so the lines keep the one in force. The key wait is left to the caller, which
// may first add a line, as noPrintCommandTrap does.
void showMessage(Program& program, Lines lines) {
  Console& console = program.console;
  bellLine(console);
  clearScreen(console);
  printTopMargin(console);
  for (std::string_view line : lines) printLine(console, line);
}

}  // namespace

void generalTrap(Program& program, std::int16_t errorNumber) {
  Lines lines = trapMessageLines(errorNumber);
  if (lines.empty()) {
    bellLine(program.console);
    // Does not return, so showMessage is not reached with an empty span.
    fatalEnd(program, errorNumber);
  }
  showMessage(program, lines);
  bool printer =
      errorNumber == error_number::DEVICE_FAULT || errorNumber == error_number::OUT_OF_PAPER;
  if (printer) program.errors.printerFault = true;
  keyWaitPrompt(program.console);
}

void noPrintCommandTrap(Program& program) {
  showMessage(program, message::PRINTER_PROBLEM);
  printLine(program.console, message::NO_PRINT_COMMAND);
  program.errors.printerFault = true;
  keyWaitPrompt(program.console);
}

void unreadablePlanFileMessage(Program& program, PlanRefusal refusal) {
  showMessage(program, unreadablePlanFileLines(refusal));
  keyWaitPrompt(program.console);
}

void showFatalScreen(Console& console, std::int16_t errorNumber) {
  clearScreen(console);
  printTopMargin(console);
  printTopMargin(console);
  selectRole(console, ColourRole::Prompt);
  printLine(console, message::FATAL_ERROR[0]);
  printLine(console, message::FATAL_ERROR[1]);
  print(console, message::FATAL_ERROR[2]);
  printZone(console);
  printLine(console, plainText(errorNumber) + " ");
  printLine(console);
}

void fatalEnd(Program& program, std::int16_t errorNumber) {
  // Runs before the fatal screen is drawn; an empty result means there is no recovery line to
  // report below.
  std::string kept = keepUnsavedPlan(program);
  showFatalScreen(program.console, errorNumber);
  if (!kept.empty()) {
    program.console.device.restore();
    reportOnStandardError(program.fileSystem, kept);
  }
  endProgramOnError(program, errorNumber);
}
