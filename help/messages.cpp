/*
 * Builds the message texts that carry a value, flattens messages of several lines into one, and
 * puts together a catalogue that pairs a description of each situation with the lines shown for
 * it. The builders keep no state: they copy their arguments into a new string, so a result
 * outlives the views it was made from. The catalogue calls those same builders with sample values,
 * so a change to a builder's wording shows up in it by itself. Its entries come from one main list
 * followed by three grouped lists, in a fixed order.
 */
#include "help/messages.h"

#include <array>
#include <charconv>
#include <iterator>
#include <span>
#include <utility>

namespace {

// Copies the views into owned strings, because a catalogue entry holds strings while the messages
// of several lines are arrays of views.
std::vector<std::string> linesOf(std::span<const std::string_view> lines) {
  return {lines.begin(), lines.end()};
}

// `value` times 100 in at most six significant digits: "6.5" for 0.065.
std::string hundredfoldText(float value) {
  // Six significant digits with a sign, a point and an exponent take far fewer than 32 characters,
  // so the conversion cannot run out of room and its error code is not looked at. to_chars writes
  // no terminating zero; the end pointer gives the length.
  char digits[32];
  // The product is made in double and then rounded to six digits, which hides the error of the
  // single: 0.065f is about 0.0649999976, times 100 about 6.49999976, printed as "6.5". General
  // format drops trailing zeros, so 0.24f gives "24", and it turns to an exponent from a million
  // up: 10000 gives "1e+06".
  std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits),
                                               double(value) * 100, std::chars_format::general, 6);
  return std::string(digits, written.ptr);
}

}  // namespace

namespace message {

// The percentage stands twice, as what to type and as what it means: 0.24f gives "a fraction;
// write 24 for a bracket of 24 %".
std::string fractionalBracket(float bracket) {
  std::string percent = hundredfoldText(bracket);
  return "a fraction; write " + percent + " for a bracket of " + percent + " %";
}

// `before` and `after` are the digits on either side of the comma, used as text without being
// converted, so the user's own digits come back unchanged. With `thousands` the comma is dropped,
// "4" and "200" giving "write 4200, not 4,200"; otherwise it becomes a point, "6" and "5" giving
// "write 6.5, not 6,5".
std::string commaInNumber(std::string_view before, std::string_view after, bool thousands) {
  std::string meant = std::string(before) + (thousands ? "" : ".") + std::string(after);
  return "write " + meant + ", not " + std::string(before) + "," + std::string(after) +
         ": a comma separates entries";
}

std::string fractionWarning(std::string_view given, float value, int year) {
  return std::string(given) + " %" + (year > 1 ? " in year " + std::to_string(year) : "") +
         "; did you mean " + hundredfoldText(value) + " %?";
}

// `longest` is both the upper limit and, by the wording, the years of the longest offer, so the
// text fits a set of offers; the catalogue has a separate message for the horizon of a comparison.
std::string horizonOutOfRange(int longest, std::string_view given) {
  return "--horizon must be 1 to " + std::to_string(longest) +
         " (the longest offer's years); got " + std::string(given);
}

// The column names are written out by hand here, so a column that is added or renamed has to be
// changed in this text too.
std::string unknownColumn(std::string_view column) {
  return "unknown column '" + std::string(column) +
         "'; the columns are title, years, principal, rate, tax, inflation, "
         "origination_points, refinance_points, direct_costs and finance_charges";
}

std::string repeatedColumn(std::string_view column) {
  return "column '" + std::string(column) + "' is given twice; give each input once";
}

// Meant for counts that differ: equal counts would fall through to the advice for a row that is
// too short.
std::string rowFieldCount(std::size_t fields, std::size_t columns) {
  std::string counted = std::to_string(fields) + (fields == 1 ? " field" : " fields") +
                        " where the header has " + std::to_string(columns);
  // Too many fields suggests a comma inside an unquoted value, which splits it in two, hence the
  // advice on quotes. A row of 3 under a header of 2 takes this branch; 2 under 4 takes the next
  // one.
  if (fields > columns) return counted + "; a field that holds a comma goes in double quotes";
  return counted + "; leave a field empty to keep the base plan's value";
}

// `taxFrom` tells how the control plan was chosen. When it was merely the first offer, the text
// also names the option that chooses another; when the option was given, that hint would be
// pointless.
std::string unusedControlInputs(std::string_view inputs, std::string_view control, bool taxFrom) {
  return std::string(inputs) +
         " not used: every offer is compared under the tax bracket and inflation of " +
         std::string(control) +
         (taxFrom ? ", the plan of --tax-from"
                  : ", the first offer; --tax-from PLAN.INP chooses another");
}

// Names the year even when it is the first, unlike fractionWarning.
std::string zeroRateCause(int year) {
  return "cannot be computed with a rate of 0 % in year " + std::to_string(year) +
         "; give each year a rate above 0";
}

// `reason` goes in as it is, with no full stop added, so it can be a system error text such as "No
// such file or directory".
std::string cannotOpen(std::string_view fileName, std::string_view reason) {
  return "cannot open " + std::string(fileName) + ": " + std::string(reason);
}

std::string endByteCause(int line) {
  return "Line " + std::to_string(line) +
         " holds the byte 1A, which ends a file, before the file's last byte.";
}

}  // namespace message

// Makes one line of a message laid out for the screen: indentation and trailing blanks go, empty
// lines are skipped, and what remains is joined by single blanks. Blanks inside a line stay as
// they are. Without any text the result is an empty string.
std::string messageLine(std::span<const std::string_view> lines) {
  std::string joined;
  for (std::string_view line : lines) {
    std::size_t start = line.find_first_not_of(' ');
    // This test has to come before the substr below, which would throw for a start of npos. It
    // covers empty lines as well as lines of blanks.
    if (start == std::string_view::npos) continue;
    line = line.substr(start, line.find_last_not_of(' ') - start + 1);
    // Compared after trimming, so the request is dropped however far it is indented. The match is
    // exact: a line with other words beside it is kept.
    if (line == "Please try again.") continue;
    if (!joined.empty()) joined += ' ';
    joined += line;
  }
  return joined;
}

// Leaves out the first line of the span, whatever it holds, and joins the rest. An empty span is
// passed on unchanged, because subspan(1) on it would be undefined behaviour; a span of one line
// gives an empty string.
std::string messageCause(std::span<const std::string_view> lines) {
  return messageLine(lines.empty() ? lines : lines.subspan(1));
}

// The leading blank is part of the line. With `needsPath` the text puts setting the path before
// loading; otherwise loading is the one step it names.
std::string message::recoveryWaitingLine(std::string_view name, bool needsPath) {
  return " Recovered plan waiting: " + std::string(name) +
         (needsPath ? " -- P at D sets its path, then L loads it." : " -- L loads it.");
}

namespace {

// The command line's messages: the commands' misuses, files and plans.
std::vector<CatalogueMessage> commandMessages() {
  using namespace message;
  // A std::string, so that + can join it to the texts. Those are converted to std::string first,
  // since C++20 has no + between a string and a string_view.
  const std::string lendaxis = "lendaxis: ";
  return {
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
      {"a --horizon beyond the offers", {lendaxis + horizonOutOfRange(30, "40")}},
      {"a --horizon beyond the comparison", {lendaxis + std::string(COMPARE_HORIZON_OUT_OF_RANGE)}},
      {"more than five scenario values", {lendaxis + std::string(VARY_TOO_MANY)}},
      {"a scenario's value no input screen takes", {lendaxis + std::string(VARY_NOT_A_VALUE)}},
      {"a deduction or limit that is not dollars",
       {lendaxis + "--standard-deduction " + std::string(TAX_AMOUNT_NOT_DOLLARS)}},
      {"other deductions or a limit without a standard deduction",
       {lendaxis + std::string(TAX_OPTIONS_NEED_STANDARD_DEDUCTION)}},
      {"the tax saving options with report's text", {lendaxis + std::string(TAX_RULE_NOT_IN_TEXT)}},
      {"finance charges that are not dollars",
       {lendaxis + std::string(FINANCE_CHARGES_NOT_DOLLARS)}},
      {"finance charges beyond the plan files",
       {lendaxis + std::string(FINANCE_CHARGES_BEYOND_PLAN_FILES)}},
      {"an offers file's finance charges that are not dollars", {std::string(NOT_DOLLARS)}},
      {"offers given one offer", {lendaxis + std::string(ONE_OFFER)}},
      {"a plan the command line cannot compute for a rate of 0", {zeroRateCause(1)}},
      {"a plan the command line cannot compute", {std::string(UNCOMPUTABLE)}},
      {"a plan or offers file that cannot be opened",
       {lendaxis + cannotOpen("NORTH.INP", "No such file or directory")}},
      {"a FIFO or a device named as a plan file", {std::string(NOT_A_PLAIN_FILE)}},
  };
}

// The command line's messages of a plan's values, from options or an offers file's rows.
std::vector<CatalogueMessage> valueMessages() {
  using namespace message;
  const std::string lendaxis = "lendaxis: ";
  // Builders with two wordings appear once for each: a thousands and a decimal comma, a first and
  // a later year, too many and too few fields, a control plan by default and by option. A new
  // branch in a builder needs its own entry to be seen in the catalogue.
  return {
      {"plan without -o or a required input", {lendaxis + std::string(MISSING_OPTION)}},
      {"a value that is not a number", {std::string(NOT_A_NUMBER)}},
      {"a number beyond the single range", {std::string(NUMBER_TOO_LARGE)}},
      {"a loan length that is not 1 to 60", {std::string(LENGTH_OUT_OF_RANGE)}},
      {"a schedule year that is not 1 to 60", {std::string(YEAR_OUT_OF_RANGE)}},
      {"a schedule entry after the first without its year", {std::string(NOT_A_CHANGE)}},
      {"a plan schedule's year without its value", {std::string(YEAR_WITHOUT_VALUE)}},
      {"years after Q in a plan schedule", {std::string(NOTHING_AFTER_Q)}},
      {"a tax bracket below 0", {std::string(NEGATIVE_BRACKET)}},
      {"a tax bracket written as a fraction", {fractionalBracket(0.24f)}},
      {"a thousands comma in a schedule", {commaInNumber("4", "200", true)}},
      {"a decimal comma in a schedule", {commaInNumber("6", "5", false)}},
      {"what to give for --years", {std::string(GIVE_YEARS)}},
      {"what to give for --principal", {std::string(GIVE_PRINCIPAL)}},
      {"what to give for --rate", {std::string(GIVE_RATE)}},
      {"what to give for --tax", {std::string(GIVE_TAX)}},
      {"what to give for --inflation", {std::string(GIVE_INFLATION)}},
      {"what to give for points", {std::string(GIVE_POINTS)}},
      {"what to give for --direct-costs", {std::string(GIVE_DIRECT_COSTS)}},
      {"a plan input no screen could take", {std::string(NOT_TYPABLE)}},
      {"a plan input of a name the plan does not have", {std::string(UNKNOWN_PLAN_INPUT)}},
      {"a rate that looks like a fraction", {fractionWarning("0.065", 0.065f, 1)}},
      {"a later rate that looks like a fraction", {fractionWarning("0.07", 0.07f, 6)}},
      {"an unknown column of an offers file", {unknownColumn("lender")}},
      {"a column of an offers file given twice", {repeatedColumn("rate")}},
      {"a row with more fields than the header", {rowFieldCount(3, 2)}},
      {"a row with fewer fields than the header", {rowFieldCount(2, 4)}},
      {"a row's tax or inflation outside the control",
       {unusedControlInputs("tax", "LOW.INP", false)}},
      {"a row's tax or inflation outside the control of --tax-from",
       {unusedControlInputs("tax and inflation", "TAX.INP", true)}},
  };
}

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

// Builds the whole list anew on each call and hands it over by value, so the caller may keep or
// change it.
std::vector<CatalogueMessage> messageCatalogue() {
  using namespace message;
  // Put together beforehand because a braced list cannot take in a range: the error, a blank line,
  // the request to recheck, another blank line, then however many causes the array holds.
  std::vector<std::string> calculation = {std::string(CALCULATION_ERROR), "",
                                          std::string(RECHECK_INPUTS), ""};
  calculation.insert(calculation.end(), std::begin(CALCULATION_ERROR_CAUSES),
                     std::end(CALCULATION_ERROR_CAUSES));
  std::vector<CatalogueMessage> catalogue = {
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
  };
  // The order here is the order of the groups in the catalogue. A further group of messages has to
  // be named in this list, or its entries never reach the result.
  for (auto part : {commandMessages, valueMessages, unusableFileMessages}) {
    // Kept in a variable so that begin and end belong to the same vector; calling part() once for
    // each would give iterators into two different ones.
    std::vector<CatalogueMessage> more = part();
    catalogue.insert(catalogue.end(), more.begin(), more.end());
  }
  return catalogue;
}
