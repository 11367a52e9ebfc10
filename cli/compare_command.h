#pragma once
// lendaxis compare PLAN_A.INP PLAN_B.INP [--offset N] [--remaining-principal] [--tax-from A|B]
//                  [--summary-only] [--horizon N] [-o FILE] [--precision exact]
//                  [--format text|summary|csv|json|svg|html]
//                  [--standard-deduction D [--other-deductions X] [--interest-limit L]]
// The automatic comparison of the analysis menu, run without a terminal through the same steps,
// its result files kept in memory: the comparison's F output (text), its bottom line in
// sentences (summary), the summary rows with the break-even year (csv, json) or a chart (svg).

#include "cli/command_line.h"

inline constexpr std::string_view COMPARE_USAGE =
    "  lendaxis compare PLAN_A.INP PLAN_B.INP [--offset N] [--remaining-principal]\n"
    "                   [--tax-from A|B] [--summary-only] [--horizon N]\n"
    "                   [--precision exact] [-o FILE]\n"
    "                   [--format text|summary|csv|json|svg|html]\n"
    "                   [--standard-deduction|--other-deductions|--interest-limit $]\n"
    "      Compare two plan files as the analysis menu does (a refinance with an\n"
    "      --offset): its report (text), bottom line (summary), yearly differences\n"
    "      and break-even years (csv, json), svg, html; --horizon N: net costs then.\n";
// A command line on the sample plans that `lendaxis compare --help` shows.
inline constexpr std::string_view COMPARE_EXAMPLE =
    "  lendaxis compare FIXED30.INP FIXED15.INP --format summary\n";

int runCompareCommand(const CommandInvocation& invocation);
