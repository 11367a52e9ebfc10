// The bottom line of a comparison in sentences, for the summary and the page.

#include <cmath>

#include "present/comparison_figures.h"
#include "present/money_text.h"
#include "present/tax_rule_words.h"
#include "present/wrapped_text.h"

namespace {

// The last year as an index: in a cumulative schedule, that element is the total over the whole
// comparison.
std::size_t lastYear(const ComparisonFigures& figures) {
  return static_cast<std::size_t>(comparisonYears(figures));
}

// "PLAN A is FIXED30.INP, "30-year fixed ...". Its first monthly payment is ...".
void appendPlanSentences(std::string& out, const ComparisonFigures& figures, PlanLetter plan) {
  const LoanPlan& used = plan == PlanLetter::A ? figures.planA : figures.planB;
  std::size_t last = lastYear(figures);
  out += "PLAN ";
  out += letterOf(plan);
  out += " is " + comparedFile(figures, plan);
  out += used.planTitle.empty() ? ", without a title.\n" : ", \"" + used.planTitle + "\".\n";
  out += "  Its first monthly payment is " + dollarsAndCents(used.monthlyPayment[1]) +
         "; its total cost is " + wholeDollars(used.cumulativeCost[last]) + " without inflation, " +
         wholeDollars(used.cumulativeCostAdjusted[last]) + " in today's dollars.\n";
}

// "$2,500 less", "$2,500 more" or "the same" for PLAN X against the other, from B minus A.
std::string howMuch(float bMinusA, bool planB) {
  // Turns the sign round for PLAN A, so that a negative value means the named plan costs less.
  // With B minus A at -2,500, PLAN B reads "$2,500 less" and PLAN A "$2,500 more".
  float difference = planB ? bMinusA : -bMinusA;
  if (difference == 0) return "the same";
  return wholeDollars(std::fabs(difference)) + (difference < 0 ? " less" : " more");
}

// "year 7", or in a refinance "year 4 after the refinance (loan year 9)".
std::string yearNamed(const ComparisonFigures& figures, int year) {
  std::string named = "year " + std::to_string(year);
  if (figures.setup.offsetYear <= 0) return named;
  return named + " after the refinance (loan year " + std::to_string(loanYearOf(figures, year)) +
         ")";
}

// "PLAN B is cheaper in today's dollars from year 7 to the end of the 30 years.", or "... from
// year 1, throughout the 30 years.".
std::string cheaperFrom(const ComparisonFigures& figures, const BreakEven& breakEven,
                        const std::string& span) {
  // Needs a break-even with a cheaper plan, because the letter is empty for Neither;
  // breakEvenSentence returns before calling it in that case.
  std::string sentence = "PLAN " + std::string(cheaperLetter(breakEven.cheaper)) +
                         " is cheaper in today's dollars from " +
                         yearNamed(figures, breakEven.year);
  return sentence + (breakEven.year == 1 ? ", throughout the " : " to the end of the ") + span +
         ".\n";
}

// Both plans' net cost today if the loan ends at the horizon, and which costs less or that the
// two cost practically the same.
std::string horizonSentence(const ComparisonFigures& figures, int horizon) {
  auto h = static_cast<std::size_t>(horizon);
  float a = figures.planANetToday[h];
  float b = figures.planBNetToday[h];
  double difference = double(b) - double(a);
  std::string out = "If the loan ends at the end of " + yearNamed(figures, horizon) +
                    ", sold, refinanced or paid off: PLAN A's net cost is " + wholeDollars(a) +
                    " in today's dollars, PLAN B's " + wholeDollars(b) + "; ";
  // The gap is written without its sign, as the words around it say which plan costs less.
  std::string gap = wholeDollars(static_cast<float>(std::fabs(difference)));
  // The same strict test as in the JSON horizon, so text and data agree on a tie. With principals
  // of $240,000 and $200,000 the margin is $600: a gap of $550 is practically the same, and one of
  // $600 names the cheaper plan.
  if (std::fabs(difference) < comparisonTieMargin(figures)) {
    return out + "the two cost practically the same (" + gap + " apart).\n";
  }
  return out + (difference < 0 ? "PLAN B" : "PLAN A") + " costs " + gap + " less.\n";
}

// The break-even of one measure, named: from which year one plan stays cheaper.
std::string breakEvenSentence(const ComparisonFigures& figures, std::string_view measure,
                              const BreakEven& breakEven, const std::string& span) {
  std::string out = "Break-even " + std::string(measure) + ": ";
  if (breakEven.cheaper == CheaperPlan::Neither) {
    return out + "the two plans cost the same in today's dollars.\n";
  }
  return out + cheaperFrom(figures, breakEven, span);
}

}  // namespace

// Collects the sentences in reading order: the setting, the tax rule, the plans, the horizon, the
// result at the end, the break-evens and, for a refinance, the payback. The order is simply that
// of the appends to `out`.
std::string comparisonSummary(const ComparisonFigures& figures) {
  const ComparisonSetup& setup = figures.setup;
  std::string out;
  std::string span = std::to_string(comparisonYears(figures)) + " years";
  if (setup.offsetYear > 0) {
    out += "Refinance comparison over " + span + ": PLAN A is the current loan after its first " +
           std::to_string(setup.offsetYear) + " years, PLAN B the new loan";
    // Ends the sentence begun above, which has no full stop of its own yet; both branches must
    // supply it and the line break.
    out += setup.useRemainingPrincipal ? ", starting from PLAN A's remaining principal.\n" : ".\n";
  } else {
    out += "Comparison over " + span + ", both plans with the tax bracket and inflation of PLAN " +
           std::string(1, letterOf(setup.controlPlan)) + ".\n";
  }
  if (figures.taxSavingRule) out += taxRuleSentence(*figures.taxSavingRule) + "\n";
  appendPlanSentences(out, figures, PlanLetter::A);
  appendPlanSentences(out, figures, PlanLetter::B);
  if (figures.horizon) out += horizonSentence(figures, *figures.horizon);

  std::size_t last = lastYear(figures);
  // The difference's last row is B's total minus A's, once in today's dollars and once without
  // inflation.
  float today = figures.difference.cumulativeCostAdjusted[last];
  float nominal = figures.difference.cumulativeCost[last];
  const BreakEven& breakEven = figures.breakEven;
  // The winner is decided in today's dollars alone, so the two plans can tie there and still
  // differ without inflation.
  if (breakEven.cheaper == CheaperPlan::Neither) {
    out +=
        "Kept to the end, the two plans cost the same in today's dollars; without inflation "
        "PLAN B costs " +
        howMuch(nominal, true) + ".\n";
  } else {
    // Both amounts are told from the winner's side, and the second may go against it. If B minus A
    // is -1,200 in today's dollars and 300 without inflation, the text reads PLAN B, "$1,200 less"
    // and then "$300 more".
    bool planB = breakEven.cheaper == CheaperPlan::PlanB;
    out += "Kept to the end, PLAN " + std::string(cheaperLetter(breakEven.cheaper)) +
           " costs less: " + howMuch(today, planB) + " in today's dollars, " +
           howMuch(nominal, planB) + " without inflation.\n";
  }
  // The two break-evens can name different plans or years, since one assumes the loan ends in that
  // year and the other that it is kept, so each sentence states its measure.
  out += breakEvenSentence(figures, "if the loan ends in a year (sold, refinanced or paid off)",
                           figures.breakEvenNetCost, span);
  out += breakEvenSentence(figures,
                           "kept to the end of the year, the principal repaid counted as a cost",
                           breakEven, span);

  // The same condition under which comparisonFigures works out the payback, so an empty value
  // inside this block means that the payment does not fall, not that the comparison is a plain
  // one.
  if (setup.offsetYear > 0) {
    std::string costs = "Simple payback, before tax: the new loan's points and costs of " +
                        dollarsAndCents(upFrontCost(figures.planB));
    if (const std::optional<int>& months = figures.paybackMonths) {
      out += costs + " are paid back by its lower payment in " + std::to_string(*months) +
             (*months == 1 ? " month.\n" : " months.\n");
    } else {
      out += costs +
             " are not paid back: its first monthly payment is not below the current "
             "loan's.\n";
    }
  }
  // Wrapping comes last, over the whole text, so the sentences above can be joined without regard
  // to line width.
  return wrappedLines(out);
}
