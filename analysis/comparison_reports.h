#pragma once
// The lines of a comparison's reports, as the output screen and the command line send them: the
// header naming both plans, the as-used report of each plan in the layout of the loan cost
// report's file form, and the summary of the yearly difference in cost.

#include <string>
#include <string_view>

#include "analysis/comparison.h"
#include "engine/loan_plan.h"
#include "engine/report_sink.h"
#include "engine/version.h"

constexpr std::string_view COMPARISON_REPORT_FIRST_LINE =
    "LENDAXIS                            Version " LENDAXIS_VERSION;

// What the header says of the comparison.
struct ComparisonHeading {
  std::string planAFile;  // as shown: the default path and the name
  std::string planATitle;
  std::string planBFile;
  std::string planBTitle;
  PlanLetter controlPlan = PlanLetter::B;
  int offsetYear = 0;
};

// The lines after the first: both plans' files and titles, the controlling plan, and for a
// refinance the OFFSET.
void writeComparisonHeader(const ComparisonHeading& heading, ReportSink& sink);

// One plan as the comparison used it: a plan shortened by an OFFSET shows only its remaining
// years, and its cost table runs on over the comparison's years. PLAN B's carries the note on the
// leftover refinance points when `leftoverPoints` is given (the dollars carried).
void writeAsUsedReport(const LoanPlan& plan, PlanLetter letter, const float* leftoverPoints,
                       int comparisonLength, ReportSink& sink);

// The differences B minus A, held in the plan's cost schedules, under the cost table's headings.
void writeSummaryReport(const LoanPlan& difference, int comparisonLength, ReportSink& sink);
