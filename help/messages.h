#pragma once
// The program's messages: what it prints when an answer, a file, a device, the computation or
// the command line is refused, and its waits for a key, line by line exactly as printed ("" a
// blank line). The screens print them from here, and LENDAXIS.DOC explains every one: a test holds
// the manual to messageCatalogue(), so a message added here cannot go undocumented.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/answer_rules.h"
#include "console/console_messages.h"

namespace message {

// The console layer and the answer rules, which lie below this catalogue, make some of its texts
// themselves: they are defined there (console/console_messages.h, analysis/answer_rules.h) and
// are the catalogue's through these names.

// Typed answers.
using console_message::REDO_FROM_START;
inline constexpr std::string_view LOAN_LENGTH_RETRY =
    "YEAR MUST BE A POSITIVE WHOLE NUMBER . . . RETRY";
inline constexpr std::string_view YEAR_RETRY = "YEAR MUST BE A POSITIVE WHOLE NUMBER, TRY AGAIN";
inline constexpr std::string_view OFFSET_RETRY =
    "YEAR MUST BE A POSITIVE WHOLE NUMBER OR ZERO . . . RETRY";
inline constexpr std::string_view NON_DECIMAL = "RE-ENTER AS NON-DECIMAL";
// "MAXIMUM ENTRY = 60     RE-ENTER" and "MAXIMUM VALUE =     60 RE-ENTER".
using answer_message::maximumEntryLine;
using answer_message::maximumValueLine;

// Files and devices: the general error trap's messages, by the errors that show them.
inline constexpr std::string_view PRINTER_PROBLEM[] = {
    " A problem has been detected with your printer.",
    "",
    " Check to be sure that it is ready, and has paper loaded.",
};
// Added to it when no print command is found at all.
inline constexpr std::string_view NO_PRINT_COMMAND =
    " No lp command was found to print with: install one (Debian: cups-client).";
inline constexpr std::string_view DISK_FULL[] = {
    " An error has occurred.",
    " It appears that your disk drive may be full.",
};
inline constexpr std::string_view BAD_FILE_NAME[] = {
    " An error has been detected.",
    " It appears that a illegal file name was used.",
    "",
    " Please try again.",
};
inline constexpr std::string_view TOO_MANY_FILES[] = {
    " An error was detected.",
    " You have exceeded the maximum number of files permitted.",
};
// The only message without the left margin.
inline constexpr std::string_view DEVICE_UNAVAILABLE[] = {
    "An error has occurred.",
    "The specified drive or device is not available.",
};
inline constexpr std::string_view NOT_FOUND[] = {
    " An possible error was detected.  ",
    "",
    " The specified path or filename does not exist, or else there are no files on",
    " the disk that match your file specification.",
    "",
    " Please try again.",
};
inline constexpr std::string_view DISK_NOT_READY[] = {
    " An error has been detected.  ",
    " Your disk drive might not be ready, or it may be write protected.",
    "",
    " Please try again.",
};
inline constexpr std::string_view DISK_MEDIA_ERROR[] = {
    " An error has occurred.",
    " It appears that your disk may be damaged.",
};
// A plan file that opened but could not be read to its last item.
inline constexpr std::string_view PLAN_FILE_ENDS_EARLY[] = {
    " An error has been detected.",
    " This file ended before all of the loan inputs were read.",
    "",
    " Please try again.",
};
inline constexpr std::string_view PLAN_FILE_NUMBER_TOO_LARGE[] = {
    " An error has been detected.",
    " A number in this file is too large for the loan input it belongs to.",
    "",
    " Please try again.",
};
inline constexpr std::string_view PATH_ENDING =
    " You must end the path with a colon or a backslash.  Please retry.";
inline constexpr std::string_view FILE_EXISTS = " This file already exists.";
// At exit, when the configuration file cannot be read or written; the error number follows.
inline constexpr std::string_view CONFIGURATION_ERROR_CODE = "Error code is ";
// The fatal screen; the error number follows its last line at the next print zone.
inline constexpr std::string_view FATAL_ERROR[] = {
    "A fatal error has occurred that could not be caught.",
    "Please copy this screen, and jot down what you were doing just before this",
    "happened.  LENDAXIS error code . . .",
};

// The computation: the calculation error screen, its first line, the request in the Prompt
// role, and the likely causes.
inline constexpr std::string_view CALCULATION_ERROR =
    " An ERROR has occurred in the calculations section.";
inline constexpr std::string_view RECHECK_INPUTS = " Please recheck your inputs";
inline constexpr std::string_view CALCULATION_ERROR_CAUSES[] = {
    " Possible problems to look for:  No input data loaded into memory; interest",
    " rate is zero; input files used for analysis were either not LENDAXIS",
    " input files or otherwise contained bad data; you have exitted the automatic",
    " analysis module and tried to run an analysis without reloading inputs.",
};

// The comparison analyzer.
inline constexpr std::string_view UNSAVED_INPUTS =
    " New input data has been entered, but not saved.";
inline constexpr std::string_view PLAN_FILE_MISSING =
    " You have to specify a filename for both PLAN A and PLAN B to run a comparison.";
inline constexpr std::string_view SAME_PLAN_FILE[] = {
    " You must specify different filenames for PLAN A and PLAN B",
    " in order to run a comparison.",
};
inline constexpr std::string_view RESULT_FILES_IN_USE[] = {
    " Another comparison analysis is using the temporary files in this path.",
    " Wait until it is finished, or change the default path to run a comparison.",
};
// The temporary files cannot be held at all: the directory of the default path cannot be read
// (write and search only), or its file system has no locks.
inline constexpr std::string_view RESULT_FILES_PATH_UNREADABLE[] = {
    " This path cannot be read, so its temporary files cannot be held against",
    " another comparison analysis. Change the default path to run a comparison.",
};
inline constexpr std::string_view RESULT_FILES_NOT_LOCKABLE[] = {
    " The file system of this path has no locks to hold its temporary files",
    " against another comparison analysis. Change the default path to run one.",
};
inline constexpr std::string_view OFFSET_TOO_LARGE[] = {
    "The OFFSET year is set greater than or equal to original loan length.",
    "",
    "Either you have made a mistake entering the OFFSET year, or your current",
    "loan has been fully paid off.  Please recheck your inputs.",
};

// The command interpreter of the E command.
inline constexpr std::string_view SHELL_NOT_STARTED =
    " The command interpreter could not be started.";

// The waits for a key, after a message or a screen and after the input displays.
using console_message::KEY_WAIT;
using console_message::KEY_WAIT_PLAIN;
// The bottom row at each screenful stop of a display on the screen.
using console_message::SCREENFUL_STOP;

// The terminal: a window smaller than 80 x 25, and the keys of a pipe or a file that end.
using console_message::INPUT_ENDED;
using console_message::smallWindowNotice;
// On standard error, when Ctrl-C, a closed terminal or SIGTERM ended the program before the plan
// in memory was saved: where the recovery file went (its absolute path follows), or why it went
// nowhere (the system's text of the error follows).
inline constexpr std::string_view RECOVERY_SAVED = "LENDAXIS: the plan in memory was saved as";
inline constexpr std::string_view RECOVERY_FAILED =
    "LENDAXIS: the plan in memory could not be saved:";
// Below the first main menu of a run, when a recovery file is waiting: its name as L takes it,
// or, when it is in the current directory and the default path is another, its absolute path.
std::string recoveryWaitingLine(std::string_view name, bool needsPath);
// The command line: "lendaxis: " and the problem with the argument named, then the hint.
inline constexpr std::string_view UNKNOWN_OPTION = "unknown option";
inline constexpr std::string_view UNEXPECTED_ARGUMENT = "unexpected argument";
inline constexpr std::string_view USAGE_HINT = "Try 'lendaxis --help' for more information.";

// The report and compare commands. Their usage errors name the argument after the problem;
// a plan file, the output file or the OFFSET is named before the cause, which is the cause a
// screen message states (messageCause), e.g. "lendaxis: LOAN.INP: This file ended before all of
// the loan inputs were read." (a plan file that cannot be opened: cannotOpen, below).
inline constexpr std::string_view MISSING_PLAN_FILE = "missing plan file";
inline constexpr std::string_view OPTION_NEEDS_VALUE = "option needs a value";
inline constexpr std::string_view UNKNOWN_FORMAT = "unknown format";
inline constexpr std::string_view UNKNOWN_PRECISION = "unknown precision";
inline constexpr std::string_view CHART_OF_ONE_PLAN = "--format svg charts one plan file";
inline constexpr std::string_view OFFSET_NOT_WHOLE = "--offset needs a whole number of years";
inline constexpr std::string_view TAX_FROM_A_OR_B = "--tax-from takes A or B";
inline constexpr std::string_view REMAINING_PRINCIPAL_NEEDS_OFFSET =
    "--remaining-principal needs an --offset above 0";
inline constexpr std::string_view TAX_FROM_WITHOUT_OFFSET =
    "--tax-from is for a plain comparison, without --offset";
// The plan command: a required option missing ("missing option '-o'").
inline constexpr std::string_view MISSING_OPTION = "missing option";
// A value of the plan command or of a row of an offers file that is refused: its option, or its
// row and column, the value as given, then why and what to give, one line, e.g. "lendaxis:
// --rate 'x': not a number; give a percentage, then YEAR:RATE for each change, e.g. 6.5 or
// 6.5,6:7.25". Where one entry of a schedule is at fault it is named before the cause: "'2.5' is
// not a year 1 to 60".
inline constexpr std::string_view NOT_A_NUMBER = "not a number";
inline constexpr std::string_view NUMBER_TOO_LARGE = "too large a number";
inline constexpr std::string_view LENGTH_OUT_OF_RANGE = "not a whole number of years 1 to 60";
inline constexpr std::string_view YEAR_OUT_OF_RANGE = "not a year 1 to 60";
inline constexpr std::string_view NOT_A_CHANGE = "not YEAR:VALUE";
inline constexpr std::string_view YEAR_WITHOUT_VALUE = "a year without its value";
inline constexpr std::string_view NOTHING_AFTER_Q =
    "Q skips the schedule; no YEAR:VALUE follows it";
inline constexpr std::string_view NEGATIVE_BRACKET = "below 0; a tax bracket is 0, or 1 or more";
// A tax bracket written as a fraction: "a fraction; write 24 for a bracket of 24 %".
std::string fractionalBracket(float bracket);
// A comma that the schedule reads between two entries, within what looks like one number:
// "write 4200, not 4,200: a comma separates entries" (thousands, in dollars), "write 6.5, not
// 6,5: a comma separates entries" (a decimal comma, in a percentage).
std::string commaInNumber(std::string_view before, std::string_view after, bool thousands);
// What to give, after the cause.
inline constexpr std::string_view GIVE_YEARS = "give the loan's length, e.g. 30";
inline constexpr std::string_view GIVE_PRINCIPAL = "give dollars, e.g. 380000, 380,000 or $380,000";
inline constexpr std::string_view GIVE_RATE =
    "give a percentage, then YEAR:RATE for each change, e.g. 6.5 or 6.5,6:7.25";
inline constexpr std::string_view GIVE_TAX =
    "give a percentage, then YEAR:BRACKET for each change, e.g. 24 or 24,5:32; Q for none";
inline constexpr std::string_view GIVE_INFLATION =
    "give a percentage, then YEAR:RATE for each change, e.g. 3 or 3,10:2.5; Q for none";
inline constexpr std::string_view GIVE_POINTS =
    "give year 1's points, then YEAR:POINTS, e.g. 1.25 or 1:1.25,5:0.5; 0 or Q for none";
inline constexpr std::string_view GIVE_DIRECT_COSTS =
    "give year 1's dollars, then YEAR:DOLLARS, e.g. 4200 or 1:4200,5:800; 0 or Q for none";
inline constexpr std::string_view NOT_TYPABLE =
    "the screens take no control character and at most 255 bytes in an answer";
inline constexpr std::string_view UNKNOWN_PLAN_INPUT = "not an input of a plan";
// A rate or inflation below 1 %, written without "%", is taken and warned of on standard
// error: "lendaxis: --rate 0.065 %; did you mean 6.5 %?", "... 0.07 % in year 6; ...".
std::string fractionWarning(std::string_view given, float value, int year);

// The offers command.
inline constexpr std::string_view OFFERS_COUNT = "offers takes 2 to 50 offers";
inline constexpr std::string_view ONE_OFFER =
    "offers ranks 2 to 50 offers; for one plan, lendaxis report PLAN.INP gives its costs";
inline constexpr std::string_view OFFERS_NEED_FROM =
    "--offers and --from go together: the rows are applied to the plan of --from";
inline constexpr std::string_view OFFERS_FILE_UNREADABLE =
    "This file holds no header of plan inputs, or a quoted field that does not end.";
inline constexpr std::string_view HORIZON_NOT_WHOLE = "--horizon needs a whole number of years";
// "--horizon must be 1 to 30 (the longest offer's years); got 40".
std::string horizonOutOfRange(int longest, std::string_view given);
inline constexpr std::string_view VARY_TOO_MANY =
    "--vary-tax and --vary-inflation take at most 5 values each";
inline constexpr std::string_view VARY_NOT_A_VALUE =
    "a scenario's value is not one the input screens take";
inline constexpr std::string_view COMPARE_HORIZON_OUT_OF_RANGE =
    "--horizon is 1 to the comparison's years";
// The offers file's header and rows, after "lendaxis: OFFERS.csv line 1: " or the row's line
// and title, "lendaxis: OFFERS.csv line 3 (Harbor): ".
std::string unknownColumn(std::string_view column);
std::string repeatedColumn(std::string_view column);
std::string rowFieldCount(std::size_t fields, std::size_t columns);
// A row's tax or inflation that differs from the controlling plan's, which every offer is
// compared under: "tax is not used: every offer is compared under the tax bracket and inflation
// of LOW.INP, the first offer; --tax-from PLAN.INP chooses another".
std::string unusedControlInputs(std::string_view inputs, std::string_view control, bool taxFrom);

// A plan the engine cannot compute, after its name: with a rate of 0 in a year of the loan,
// "cannot be computed with a rate of 0 % in year 1; give each year a rate above 0"; else the
// cause is not known.
std::string zeroRateCause(int year);
inline constexpr std::string_view UNCOMPUTABLE =
    "cannot be computed: a figure overflows or divides by zero; check the principal, rates and "
    "points";
// A plan or offers file that cannot be opened or read: "cannot open NORTH.INP: No such file or
// directory", the system's words for the error.
std::string cannotOpen(std::string_view fileName, std::string_view reason);
// The reason for a FIFO, a socket or a device named as a plan file.
inline constexpr std::string_view NOT_A_PLAIN_FILE = "not a plain file";
// -o FILE where FILE is one of the command's input files, by any name.
inline constexpr std::string_view OUTPUT_IS_AN_INPUT =
    "the output would replace one of the command's input files";
// "standard output", named when writing to it fails.
inline constexpr std::string_view STANDARD_OUTPUT = "standard output";
// The tax saving options of report, compare and offers, and the finance charges of offers. A
// deduction or limit follows its option's name: "--interest-limit needs an amount of dollars, 0
// or more 'lots'"; a CSV field's cause follows its row and column.
inline constexpr std::string_view TAX_AMOUNT_NOT_DOLLARS = "needs an amount of dollars, 0 or more";
inline constexpr std::string_view TAX_OPTIONS_NEED_STANDARD_DEDUCTION =
    "--other-deductions and --interest-limit go with --standard-deduction";
inline constexpr std::string_view TAX_RULE_NOT_IN_TEXT =
    "the tax saving options are for csv, json, svg and html: the text is F's report";
inline constexpr std::string_view FINANCE_CHARGES_NOT_DOLLARS =
    "--finance-charges needs amounts of dollars, commas between";
inline constexpr std::string_view FINANCE_CHARGES_BEYOND_PLAN_FILES =
    "--finance-charges has more amounts than there are plan files";
inline constexpr std::string_view NOT_DOLLARS = "not an amount of dollars";
// A file the command line reads that it would have to cut short: too large, or with the end byte
// 1A before its last byte, on the line named ("Line 7 holds ...").
inline constexpr std::string_view INPUT_TOO_LARGE =
    "This file is larger than 1 MiB (1,048,576 bytes), the most a command reads.";
std::string endByteCause(int line);
// A file that could not replace another because the process that takes the step could not start
// (a limit of processes): "lendaxis: OUT.csv: cannot start a process: " and the system's text.
inline constexpr std::string_view PROCESS_NOT_STARTED = "cannot start a process";
// A temporary file of the page's parts that could not be written or read, named by its directory:
// "lendaxis: a temporary file in /tmp: It appears that your disk drive may be full."
inline constexpr std::string_view TEMPORARY_FILE_IN = "a temporary file in";

}  // namespace message

// A screen message as one line for standard error: its lines trimmed and joined by one blank,
// without blank lines and " Please try again.".
std::string messageLine(std::span<const std::string_view> lines);
// The cause a message of the error trap states: messageLine of its lines after the first, the
// heading ("An error has been detected.").
std::string messageCause(std::span<const std::string_view> lines);

// One message as the user sees it, for the manual's test.
struct CatalogueMessage {
  std::string_view about;  // what it is, for a test's report
  std::vector<std::string> lines;
};

// Every message above, its lines as printed (the command line's with an example argument left
// out: "lendaxis: unknown option").
std::vector<CatalogueMessage> messageCatalogue();
