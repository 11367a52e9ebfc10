#pragma once
// lendaxis report PLAN.INP... [--format text|csv|json|svg|html] [--precision exact] [-o FILE]
//                 [--standard-deduction D [--other-deductions X] [--interest-limit L]]
// Each plan file computed as the F command computes it: its report file's lines (text), a row
// a year with every figure (csv, json), or a chart of its cumulative cost (svg); but for the
// text, with the tax saving by the rule the deduction options give.

#include "cli/command_line.h"

// The lines --help shows for the command.
inline constexpr std::string_view REPORT_USAGE =
    "  lendaxis report PLAN.INP... [--format text|csv|json|svg|html]\n"
    "                  [--precision exact] [-o FILE] [--standard-deduction D ...]\n"
    "      Compute each plan as F does: report (text), rows (csv, json), svg, html.\n";
// A command line on the sample plans that `lendaxis report --help` shows.
inline constexpr std::string_view REPORT_EXAMPLE =
    "  lendaxis report FIXED30.INP --format csv -o fixed30.csv\n";

int runReportCommand(const CommandInvocation& invocation);
