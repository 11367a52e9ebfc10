#include "help/messages.h"

#include <array>
#include <span>
#include <utility>

namespace {

std::vector<std::string> linesOf(std::span<const std::string_view> lines) {
  return {lines.begin(), lines.end()};
}

}  // namespace

namespace message {

std::string calculationErrorCause() {
  return messageLine(std::array{CALCULATION_ERROR, RECHECK_INPUTS}) + ".";
}

std::string endByteCause(int line) {
  return "Line " + std::to_string(line) +
         " holds the byte 1A, which ends a file, before the file's last byte.";
}

}  // namespace message

std::string messageLine(std::span<const std::string_view> lines) {
  std::string joined;
  for (std::string_view line : lines) {
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) continue;
    line = line.substr(start, line.find_last_not_of(' ') - start + 1);
    if (line == "Please try again.") continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

std::string messageCause(std::span<const std::string_view> lines) {
  return messageLine(lines.empty() ? lines : lines.subspan(1));
}

std::string message::recoveryWaitingLine(std::string_view name, bool needsPath) {
  return " Recovered plan waiting: " + std::string(name) +
         (needsPath ? " -- P at D sets its path, then L loads it." : " -- L loads it.");
}

namespace {

// The files and directories the program cannot use as it must: a comparison's path that cannot
// be locked, an input the command line would have to cut short, a file no process can be
// started to replace, a page's temporary file.
std::vector<CatalogueMessage> unusableFileMessages() {
  using namespace message;
  return {
      {"a comparison in a path that cannot be read", linesOf(RESULT_FILES_PATH_UNREADABLE)},
      {"a comparison in a path without locks", linesOf(RESULT_FILES_NOT_LOCKABLE)},
      {"a command line input larger than 1 MiB", {std::string(INPUT_TOO_LARGE)}},
      {"a command line input with the byte 1A before its end", {endByteCause(7)}},
      {"an output that could not replace its file for want of a process",
       {std::string(PROCESS_NOT_STARTED) + ": Resource temporarily unavailable"}},
      {"a page's temporary file that fails", {"lendaxis: " + std::string(TEMPORARY_FILE_IN)}},
  };
}

}  // namespace

std::vector<CatalogueMessage> messageCatalogue() {
  using namespace message;
  std::vector<std::string> calculation = {std::string(CALCULATION_ERROR), "",
                                          std::string(RECHECK_INPUTS), ""};
  calculation.insert(calculation.end(), std::begin(CALCULATION_ERROR_CAUSES),
                     std::end(CALCULATION_ERROR_CAUSES));
  const std::string lendaxis = "lendaxis: ";
  std::vector<CatalogueMessage> messages = {
      {"a second field or a bad number", {std::string(REDO_FROM_START)}},
      {"a loan length that is not a whole number above 0", {std::string(LOAN_LENGTH_RETRY)}},
      {"a schedule year that is not a whole number above 0", {std::string(YEAR_RETRY)}},
      {"an OFFSET year that is not a whole number of 0 or more", {std::string(OFFSET_RETRY)}},
      {"a tax bracket typed as a fraction", {std::string(NON_DECIMAL)}},
      {"a loan length, interest year or OFFSET above 60", {maximumEntryLine()}},
      {"a schedule year above 60", {maximumValueLine()}},
      {"the printer (errors 25, 27)", linesOf(PRINTER_PROBLEM)},
      {"the printer without a print command", {std::string(NO_PRINT_COMMAND)}},
      {"a full disk (error 61)", linesOf(DISK_FULL)},
      {"a bad file name (error 64)", linesOf(BAD_FILE_NAME)},
      {"too many files (error 67)", linesOf(TOO_MANY_FILES)},
      {"a device that is not available (error 68)", linesOf(DEVICE_UNAVAILABLE)},
      {"a file or path not found, or no access (errors 53, 75, 76)", linesOf(NOT_FOUND)},
      {"a disk not ready or write protected (error 71)", linesOf(DISK_NOT_READY)},
      {"a damaged disk (error 72)", linesOf(DISK_MEDIA_ERROR)},
      {"a plan file that ends early", linesOf(PLAN_FILE_ENDS_EARLY)},
      {"a plan file with a number too large", linesOf(PLAN_FILE_NUMBER_TOO_LARGE)},
      {"a default path with a wrong ending", {std::string(PATH_ENDING)}},
      {"a file that would be replaced", {std::string(FILE_EXISTS)}},
      {"the configuration file at exit", {std::string(CONFIGURATION_ERROR_CODE)}},
      {"an error the traps do not know", linesOf(FATAL_ERROR)},
      {"the calculation error screen", calculation},
      {"unsaved inputs before the analyzer", {std::string(UNSAVED_INPUTS)}},
      {"a comparison without both plan files", {std::string(PLAN_FILE_MISSING)}},
      {"a comparison of a plan file with itself", linesOf(SAME_PLAN_FILE)},
      {"an OFFSET year beyond PLAN A", linesOf(OFFSET_TOO_LARGE)},
      {"a comparison while another uses the result files", linesOf(RESULT_FILES_IN_USE)},
      {"a command interpreter that cannot start", {std::string(SHELL_NOT_STARTED)}},
      {"the wait for a key after a message", {std::string(KEY_WAIT)}},
      {"the wait for a key after the input displays", {std::string(KEY_WAIT_PLAIN)}},
      {"a screenful stop of a display", {std::string(SCREENFUL_STOP)}},
      {"a window smaller than 80 x 25", {smallWindowNotice(60, 20)}},
      {"keys that end", {std::string(INPUT_ENDED)}},
      {"an unsaved plan kept when the program was ended", {std::string(RECOVERY_SAVED)}},
      {"an unsaved plan that could not be kept", {std::string(RECOVERY_FAILED)}},
      {"a recovery file waiting", {recoveryWaitingLine("LENDAXIS-RECOVERED.INP", false)}},
      {"a recovery file waiting in the current directory",
       {recoveryWaitingLine("/home/you/LENDAXIS-RECOVERED.INP", true)}},
      {"an unknown option", {lendaxis + std::string(UNKNOWN_OPTION)}},
      {"a stray argument", {lendaxis + std::string(UNEXPECTED_ARGUMENT)}},
      {"the hint after a command line error", {std::string(USAGE_HINT)}},
      {"report or compare without its plan files", {lendaxis + std::string(MISSING_PLAN_FILE)}},
      {"an option without its value", {lendaxis + std::string(OPTION_NEEDS_VALUE)}},
      {"a --format the command does not have", {lendaxis + std::string(UNKNOWN_FORMAT)}},
      {"a --precision other than exact", {lendaxis + std::string(UNKNOWN_PRECISION)}},
      {"a chart asked of several plans", {lendaxis + std::string(CHART_OF_ONE_PLAN)}},
      {"an --offset that is not a whole number", {lendaxis + std::string(OFFSET_NOT_WHOLE)}},
      {"a --tax-from other than A or B", {lendaxis + std::string(TAX_FROM_A_OR_B)}},
      {"--remaining-principal without an OFFSET",
       {lendaxis + std::string(REMAINING_PRINCIPAL_NEEDS_OFFSET)}},
      {"--tax-from with an OFFSET", {lendaxis + std::string(TAX_FROM_WITHOUT_OFFSET)}},
      {"offers with too few or too many offers", {lendaxis + std::string(OFFERS_COUNT)}},
      {"--offers without --from, or --from without --offers",
       {lendaxis + std::string(OFFERS_NEED_FROM)}},
      {"an offers file that is not CSV", {std::string(OFFERS_FILE_UNREADABLE)}},
      {"a --horizon that is not a whole number", {lendaxis + std::string(HORIZON_NOT_WHOLE)}},
      {"a --horizon beyond the offers", {lendaxis + std::string(HORIZON_OUT_OF_RANGE)}},
      {"a --horizon beyond the comparison", {lendaxis + std::string(COMPARE_HORIZON_OUT_OF_RANGE)}},
      {"a plan the command line cannot compute", {calculationErrorCause()}},
      {"plan without -o or a required input", {lendaxis + std::string(MISSING_OPTION)}},
      {"H given to plan as a value", {std::string(HELP_IS_NO_VALUE)}},
      {"years after Q in a plan schedule", {std::string(NOTHING_AFTER_Q)}},
      {"a plan schedule's year without its value", {std::string(YEAR_WITHOUT_VALUE)}},
      {"a plan input no screen could take", {std::string(NOT_TYPABLE)}},
      {"a plan input of a name the plan does not have", {std::string(UNKNOWN_PLAN_INPUT)}},
  };
  for (CatalogueMessage& more : unusableFileMessages()) messages.push_back(std::move(more));
  return messages;
}
