#pragma once
// The output screen of a completed comparison run, and the comparison reports it sends to the
// monitor, the printer or a text file: the as-used report of each plan, laid out as the loan
// cost report, and the summary of the year-by-year difference in cost.

#include "engine/report_sink.h"
#include "state/program.h"

// Shows the output screen until Q: 1 or 2 chooses both as-used reports with the summary or the
// summary alone (outputChoice, kept for later runs), M, P and F send that output. Q deletes the
// result files, clears the plan in memory and the leftover points note.
void outputScreen(Program& program);

// The chosen output to an open report channel, from the result files: the header naming both
// plans, the progress lines on the screen, then the reports. Ends after the header when the
// channel refuses it (a printer that is not ready), and before a report whose result file
// cannot be read (its message shown).
void writeComparisonOutput(Program& program, OutputTarget target, ReportSink& sink);

// What leaving the output screen leaves of the plan: no title, length or principal, and no
// inputs or balances in years 1 to 60. stopYear and the other results stay as they are.
void clearComparisonPlan(LoanPlan& plan);
