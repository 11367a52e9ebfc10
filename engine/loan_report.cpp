#include "engine/loan_report.h"

#include <algorithm>
#include <initializer_list>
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

// A field of a row: a value and the mask it is printed with.
struct Field {
  float value;
  NumberMask mask;
};

// Makes `line` the text followed by the fields, each in its whole mask, with nothing between
// them. One line buffer serves a whole table.
const std::string& fieldLine(std::string& line, std::string_view text,
                             std::initializer_list<Field> fields) {
  std::size_t room = text.size();
  for (const Field& field : fields) room += maskedTextCapacity(field.mask);
  line.resize(room);
  char* out = std::copy(text.begin(), text.end(), line.data());
  for (const Field& field : fields) out = writeMaskedText(out, field.value, field.mask);
  line.resize(static_cast<std::size_t>(out - line.data()));
  return line;
}

void blankLines(ReportSink& sink, int count) {
  for (int i = 0; i < count; ++i) sink.line("", REGULAR);
}

}  // namespace

void writeHeadingBlock(const LoanPlan& plan, OutputTarget form, ReportSink& sink) {
  std::string line;
  sink.line("", TITLE);
  sink.line(plan.planTitle, TITLE);
  sink.line("", TITLE);
  sink.line(fieldLine(line, "ABBREVIATIONS                                 LOAN AMOUNT  ",
                      {{plan.principal(), "$$###,###,###.##"_mask}}),
            TITLE);
  sink.line(form == OutputTarget::Monitor ? "FEY = FOR ENTIRE YEAR" : "FEY = FOR ENTIRE YEAR    ",
            TITLE);
  sink.line("SOY = AT START OF YEAR", TITLE);
  sink.line("EOY = AT END OF YEAR", TITLE);
  sink.line("", TITLE);
}

void writePaymentsTable(const LoanPlan& plan, int years, ReportSink& sink) {
  std::string line;
  sink.line("YEAR TAX BRKT  INFL  LOAN %   SOY POINTS      $POINTS   $DIRECT    MONTHLY PMT.",
            TITLE);
  sink.line("        FEY    FEY     FEY   ORIG.  REFIN.        SOY       SOY            FEY",
            TITLE);
  sink.line("", TITLE);
  float pointsSum = 0;
  float directSum = 0;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    // The year's "###" and the blanks up to column 8 are one mask.
    sink.line(fieldLine(line, {},
                        {{float(y), "###    "_mask},
                         {plan.taxBracket[y], "###"_mask},
                         {plan.inflationRate[y], "    ##.##"_mask},
                         {plan.interestRate[y], "  ##.###"_mask},
                         {plan.originationPoints[y], " ##.## "_mask},
                         {plan.refinancePoints[y], " ##.## "_mask},
                         {plan.pointsPaid[y], "$$###,###.##"_mask},
                         {plan.directCosts[y], "$$#,###.##"_mask},
                         {plan.monthlyPayment[y], "$$###,###,###.##"_mask}}),
              REGULAR);
    sink.rowDone();
    addTo(pointsSum, plan.pointsPaid[y]);
    addTo(directSum, plan.directCosts[y]);
  }
  sink.line(HYPHENS, REGULAR);
  sink.line(fieldLine(line, std::string(38, ' '),
                      {{pointsSum, "$$##,###,###.##"_mask}, {directSum, "$$#,###.##"_mask}}),
            REGULAR);
  blankLines(sink, 2);
}

void writeLeftoverPointsNote(float carriedDeduction, ReportSink& sink) {
  std::string line;
  sink.line("YEAR 1 DEDUCTIBLE POINTS INCLUDES LEFTOVER REFINANCE POINTS FROM PLAN A", TITLE);
  sink.line(fieldLine(line, "THAT CAN NOW BE DEDUCTED, IN THE AMOUNT OF ",
                      {{carriedDeduction, "$$##,###,###.##"_mask}}),
            TITLE);
  sink.line("", TITLE);
}

void writeInterestTable(const LoanPlan& plan, int years, ReportSink& sink) {
  std::string line;
  sink.line("YEAR  LOAN INTEREST   DEDUCT. PTS.   TAX DEDUCT.  PRINCIPAL PAID     PRIN. LEFT",
            TITLE);
  sink.line("           FEY            FEY             EOY         FEY                 EOY", TITLE);
  sink.line("", TITLE);
  float interestSum = 0;
  float deductibleSum = 0;
  float taxSum = 0;
  float principalSum = 0;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    sink.line(fieldLine(line, {},
                        {{float(y), "###"_mask},
                         {plan.interestPaid[y], "$$##,###,###.##"_mask},
                         {plan.deductiblePoints[y], "$$##,###,###.##"_mask},
                         {plan.taxSaving[y], "$$##,###,###.##"_mask},
                         {plan.principalPaid[y], "$$#,###,###.## "_mask},
                         {plan.remainingPrincipal[y], "$$###,###,###.##"_mask}}),
              REGULAR);
    sink.rowDone();
    addTo(interestSum, plan.interestPaid[y]);
    addTo(deductibleSum, plan.deductiblePoints[y]);
    addTo(taxSum, plan.taxSaving[y]);
    addTo(principalSum, plan.principalPaid[y]);
  }
  sink.line(HYPHENS, REGULAR);
  sink.line(fieldLine(line, {},
                      {{interestSum, "  $$###,###,###.## "_mask},
                       {deductibleSum, "$$#,###,###.##"_mask},
                       {taxSum, "$$##,###,###.##"_mask},
                       {principalSum, "$$#,###,###.##"_mask}}),
            REGULAR);
  blankLines(sink, 2);
}

CostTotals writeCostTable(const LoanPlan& plan, int years, ReportSink& sink) {
  std::string line;
  sink.line("YEAR|   ANNUAL LOAN COST    |   CUMULATIVE LOAN COST  |   CUM. COST MINUS ", TITLE);
  sink.line("    | (INCLUDES TAX BENEFIT)|                         |   PRINCIPAL PAYMENTS", TITLE);
  sink.line("    |             ADJ. FOR  |              ADJ. FOR   |               ADJ. FOR",
            TITLE);
  sink.line("    |  NOMINAL   INFLATION  |   NOMINAL   INFLATION   |   NOMINAL    INFLATION",
            TITLE);
  sink.line("", TITLE);
  CostTotals totals;
  for (std::size_t y = 1; y <= rowCount(years); ++y) {
    sink.line(fieldLine(line, {},
                        {{float(y), "##"_mask},
                         {plan.annualCost[y], "$$##,###,###"_mask},
                         {plan.annualCostAdjusted[y], "$$##,###,### "_mask},
                         {plan.cumulativeCost[y], "$$##,###,###"_mask},
                         {plan.cumulativeCostAdjusted[y], "$$##,###,### "_mask},
                         {plan.cumulativeCostLessPrincipal[y], "$$##,###,### "_mask},
                         {plan.cumulativeCostLessPrincipalAdjusted[y], "$$##,###,###"_mask}}),
              REGULAR);
    sink.rowDone();
    addTo(totals.nominal, plan.annualCost[y]);
    addTo(totals.adjusted, plan.annualCostAdjusted[y]);
  }
  sink.line(UNDERSCORES, REGULAR);
  return totals;
}

void writeLoanReport(const LoanPlan& plan, OutputTarget target, ReportSink& sink) {
  std::string line;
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
  sink.line(fieldLine(line, "TOTAL LOAN COST  W/O EFFECTS OF INFLATION =",
                      {{totals.nominal, "$$###,###,###.##"_mask}}),
            REGULAR);
  sink.line(fieldLine(line, "TOTAL LOAN COST WITH EFFECTS OF INFLATION =",
                      {{totals.adjusted, "$$###,###,###.##"_mask}}),
            REGULAR);
  if (target == OutputTarget::Printer) blankLines(sink, 10);
  if (target == OutputTarget::TextFile) blankLines(sink, 1);
}
