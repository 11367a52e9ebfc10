#include "engine/loan_report.h"

#include <algorithm>
#include <string>

#include "engine/number_text.h"

namespace {

constexpr ReportStyle TITLE = ReportStyle::Title;
constexpr ReportStyle REGULAR = ReportStyle::Regular;
constexpr std::string_view HYPHENS =
    "-------------------------------------------------------------------------------";
constexpr std::string_view UNDERSCORES =
    "_______________________________________________________________________________";

std::size_t rowCount(int years) {
  return static_cast<std::size_t>(std::clamp(years, 0, int{MAX_LOAN_YEARS}));
}

// Running sums are singles: each addition is rounded when stored.
void addTo(float& sum, float value) {
  sum = static_cast<float>(double(value) + double(sum));
}

void blankLines(ReportSink& sink, int count) {
  for (int i = 0; i < count; ++i) sink.line("", REGULAR);
}

}  // namespace

void writeHeadingBlock(const LoanPlan& plan, OutputTarget form, ReportSink& sink) {
  sink.line("", TITLE);
  sink.line(plan.planTitle, TITLE);
  sink.line("", TITLE);
  sink.line("ABBREVIATIONS                                 LOAN AMOUNT  " +
                maskedText(plan.principal(), "$$###,###,###.##"),
            TITLE);
  sink.line(form == OutputTarget::Monitor ? "FEY = FOR ENTIRE YEAR" : "FEY = FOR ENTIRE YEAR    ",
            TITLE);
  sink.line("SOY = AT START OF YEAR", TITLE);
  sink.line("EOY = AT END OF YEAR", TITLE);
  sink.line("", TITLE);
}

void writePaymentsTable(const LoanPlan& plan, int years, ReportSink& sink) {
  sink.line("YEAR TAX BRKT  INFL  LOAN %   SOY POINTS      $POINTS   $DIRECT    MONTHLY PMT.",
            TITLE);
  sink.line("        FEY    FEY     FEY   ORIG.  REFIN.        SOY       SOY            FEY",
            TITLE);
  sink.line("", TITLE);
  float pointsSum = 0;
  float directSum = 0;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    sink.line(maskedText(float(y), "###") + "    " + maskedText(plan.taxBracket[y], "###") +
                  maskedText(plan.inflationRate[y], "    ##.##") +
                  maskedText(plan.interestRate[y], "  ##.###") +
                  maskedText(plan.originationPoints[y], " ##.## ") +
                  maskedText(plan.refinancePoints[y], " ##.## ") +
                  maskedText(plan.pointsPaid[y], "$$###,###.##") +
                  maskedText(plan.directCosts[y], "$$#,###.##") +
                  maskedText(plan.monthlyPayment[y], "$$###,###,###.##"),
              REGULAR);
    sink.rowDone();
    addTo(pointsSum, plan.pointsPaid[y]);
    addTo(directSum, plan.directCosts[y]);
  }
  sink.line(HYPHENS, REGULAR);
  sink.line(std::string(38, ' ') + maskedText(pointsSum, "$$##,###,###.##") +
                maskedText(directSum, "$$#,###.##"),
            REGULAR);
  blankLines(sink, 2);
}

void writeLeftoverPointsNote(float carriedDeduction, ReportSink& sink) {
  sink.line("YEAR 1 DEDUCTIBLE POINTS INCLUDES LEFTOVER REFINANCE POINTS FROM PLAN A", TITLE);
  sink.line("THAT CAN NOW BE DEDUCTED, IN THE AMOUNT OF " +
                maskedText(carriedDeduction, "$$##,###,###.##"),
            TITLE);
  sink.line("", TITLE);
}

void writeInterestTable(const LoanPlan& plan, int years, ReportSink& sink) {
  sink.line("YEAR  LOAN INTEREST   DEDUCT. PTS.   TAX DEDUCT.  PRINCIPAL PAID     PRIN. LEFT",
            TITLE);
  sink.line("           FEY            FEY             EOY         FEY                 EOY", TITLE);
  sink.line("", TITLE);
  float interestSum = 0;
  float deductibleSum = 0;
  float taxSum = 0;
  float principalSum = 0;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    sink.line(maskedText(float(y), "###") + maskedText(plan.interestPaid[y], "$$##,###,###.##") +
                  maskedText(plan.deductiblePoints[y], "$$##,###,###.##") +
                  maskedText(plan.taxSaving[y], "$$##,###,###.##") +
                  maskedText(plan.principalPaid[y], "$$#,###,###.## ") +
                  maskedText(plan.remainingPrincipal[y], "$$###,###,###.##"),
              REGULAR);
    sink.rowDone();
    addTo(interestSum, plan.interestPaid[y]);
    addTo(deductibleSum, plan.deductiblePoints[y]);
    addTo(taxSum, plan.taxSaving[y]);
    addTo(principalSum, plan.principalPaid[y]);
  }
  sink.line(HYPHENS, REGULAR);
  sink.line(maskedText(interestSum, "  $$###,###,###.## ") +
                maskedText(deductibleSum, "$$#,###,###.##") +
                maskedText(taxSum, "$$##,###,###.##") + maskedText(principalSum, "$$#,###,###.##"),
            REGULAR);
  blankLines(sink, 2);
}

CostTotals writeCostTable(const LoanPlan& plan, int years, ReportSink& sink) {
  sink.line("YEAR|   ANNUAL LOAN COST    |   CUMULATIVE LOAN COST  |   CUM. COST MINUS ", TITLE);
  sink.line("    | (INCLUDES TAX BENEFIT)|                         |   PRINCIPAL PAYMENTS", TITLE);
  sink.line("    |             ADJ. FOR  |              ADJ. FOR   |               ADJ. FOR",
            TITLE);
  sink.line("    |  NOMINAL   INFLATION  |   NOMINAL   INFLATION   |   NOMINAL    INFLATION",
            TITLE);
  sink.line("", TITLE);
  CostTotals totals;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    sink.line(maskedText(float(y), "##") + maskedText(plan.annualCost[y], "$$##,###,###") +
                  maskedText(plan.annualCostAdjusted[y], "$$##,###,### ") +
                  maskedText(plan.cumulativeCost[y], "$$##,###,###") +
                  maskedText(plan.cumulativeCostAdjusted[y], "$$##,###,### ") +
                  maskedText(plan.cumulativeCostLessPrincipal[y], "$$##,###,### ") +
                  maskedText(plan.cumulativeCostLessPrincipalAdjusted[y], "$$##,###,###"),
              REGULAR);
    sink.rowDone();
    addTo(totals.nominal, plan.annualCost[y]);
    addTo(totals.adjusted, plan.annualCostAdjusted[y]);
  }
  sink.line(UNDERSCORES, REGULAR);
  return totals;
}

void writeLoanReport(const LoanPlan& plan, OutputTarget target, ReportSink& sink) {
  sink.line(
      target == OutputTarget::Printer ? "LENDAXIS    Version 5.0" : "LENDAXIS     Version 5.0",
      TITLE);
  if (!sink.headingAccepted()) return;
  writeHeadingBlock(plan, target, sink);
  int years = plan.stopYear - 1;
  writePaymentsTable(plan, years, sink);
  writeInterestTable(plan, years, sink);
  CostTotals totals = writeCostTable(plan, years, sink);
  sink.line("", REGULAR);
  sink.line("TOTAL LOAN COST  W/O EFFECTS OF INFLATION =" +
                maskedText(totals.nominal, "$$###,###,###.##"),
            REGULAR);
  sink.line("TOTAL LOAN COST WITH EFFECTS OF INFLATION =" +
                maskedText(totals.adjusted, "$$###,###,###.##"),
            REGULAR);
  if (target == OutputTarget::Printer) blankLines(sink, 10);
  if (target == OutputTarget::TextFile) blankLines(sink, 1);
}
