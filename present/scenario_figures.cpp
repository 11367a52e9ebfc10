/*
 * Turns the results of the varied tax brackets and inflations into sentences and into a text grid
 * of the cheapest offer by scenario and year. The answer starts from the counts of scenarios won
 * by each offer, adds ties, and ends with the regret where there is one. The grid takes its
 * columns from gridYears and its row names from scenarioLabel, then looks up each cell in the
 * scenario's own result. Offers and scenarios are passed about as indices, so the order of the
 * offers and of the scenario list has to stay the same throughout.
 */
#include "present/scenario_figures.h"

#include <algorithm>

#include "present/csv_writer.h"
#include "present/html_parts.h"
#include "present/money_text.h"
#include "present/shortest_float.h"
#include "present/svg_chart.h"
#include "present/wrapped_text.h"

namespace {

std::string yearsText(int years) {
  return std::to_string(years) + (years == 1 ? " year" : " years");
}

// The index is the number itself, so ten is the last word and 11 is written in digits.
std::string countWord(std::size_t count) {
  constexpr const char* WORDS[] = {"none", "one",   "two",   "three", "four", "five",
                                   "six",  "seven", "eight", "nine",  "ten"};
  return count < std::size(WORDS) ? WORDS[count] : std::to_string(count);
}

// One scenario in words: "24 % with 1 % inflation", or by its one varied axis.
std::string scenarioWords(const OfferScenario& scenario) {
  // Stays empty when inflation is not varied; with neither axis varied the result is an empty
  // string.
  std::string inflation =
      scenario.inflationPercent ? shortestText(*scenario.inflationPercent) + " % inflation" : "";
  if (!scenario.taxPercent) return inflation;
  if (!scenario.inflationPercent) return "a tax bracket of " + shortestText(*scenario.taxPercent);
  return shortestText(*scenario.taxPercent) + " % with " + inflation;
}

// One scenario after "with": "a tax bracket of 0 % and 1 % inflation".
std::string scenarioWith(const OfferScenario& scenario) {
  std::string tax =
      scenario.taxPercent ? "a tax bracket of " + shortestText(*scenario.taxPercent) + " %" : "";
  std::string inflation =
      scenario.inflationPercent ? shortestText(*scenario.inflationPercent) + " % inflation" : "";
  if (tax.empty()) return inflation;
  return inflation.empty() ? tax : tax + " and " + inflation;
}

// The scenarios of `places` in words: the whole row of a tax bracket, or column of an
// inflation, as one ("the three with a tax bracket of 0"), the others one by one.
std::string scenariosInWords(const OfferScenarios& scenarios, std::vector<std::size_t> places) {
  // The place of a scenario is t * inflations + i: with three inflations, the second tax bracket
  // holds places 3, 4 and 5, and the second inflation places 1, 4 and 7.
  std::size_t inflations = std::max<std::size_t>(scenarios.inflations.size(), 1);
  std::size_t taxes = std::max<std::size_t>(scenarios.taxes.size(), 1);
  std::vector<std::string> parts;
  // Replaces a row or column by one phrase if all its places are still unnamed, and erases them so
  // that no scenario is named twice. A group of one is left to its own words. `places` is the
  // function's own copy, so the caller's counts stay whole.
  auto takeWhole = [&](std::size_t count, auto placeOf, const std::string& words) {
    std::vector<std::size_t> whole;
    for (std::size_t j = 0; j < count; ++j) whole.push_back(placeOf(j));
    bool all = std::all_of(whole.begin(), whole.end(), [&](std::size_t place) {
      return std::find(places.begin(), places.end(), place) != places.end();
    });
    if (!all || count < 2) return;
    parts.push_back("the " + countWord(count) + " with " + words);
    std::erase_if(places, [&](std::size_t place) {
      return std::find(whole.begin(), whole.end(), place) != whole.end();
    });
  };
  if (!scenarios.taxes.empty() && !scenarios.inflations.empty()) {
    // Rows go first and win where they cross a column: in a 3 by 3 grid, places 1, 3, 4, 5 and 7
    // give the second tax bracket as one phrase, after which the second inflation lacks place 4,
    // and 1 and 7 are named singly.
    for (std::size_t t = 0; t < taxes; ++t) {
      takeWhole(
          inflations, [&](std::size_t i) { return t * inflations + i; },
          "a tax bracket of " + shortestText(scenarios.taxes[t]));
    }
    for (std::size_t i = 0; i < inflations; ++i) {
      takeWhole(
          taxes, [&](std::size_t t) { return t * inflations + i; },
          shortestText(scenarios.inflations[i]) + " % inflation");
    }
  }
  for (std::size_t place : places) parts.push_back(scenarioWords(scenarios.scenarios[place]));
  std::string out;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out += k + 1 == parts.size() ? ", and " : ", ";
    out += parts[k];
  }
  return out;
}

// ", tied with Harbor in 1"
std::string tiesOf(const OffersFigures& figures, const ScenarioCount& count) {
  std::string out;
  for (std::size_t k = 0; k < count.tiedWith.size(); ++k) {
    out += k == 0 ? ", tied with " : " and ";
    out += offerName(figures, count.tiedWith[k].first) + " in " +
           std::to_string(count.tiedWith[k].second);
  }
  return out;
}

// Precondition of the functions below that call it: the figures hold scenarios, as nothing here
// checks for their absence.
const OfferScenarios& scenariosOf(const OffersFigures& figures) {
  return *figures.scenarios;
}

// Drops the label's first six characters and keeps what distinguishes the offer. A label shorter
// than that would make substr throw.
std::string letters(std::size_t offer) {
  return offerLabel(offer).substr(6);
}

}  // namespace

std::vector<std::string> scenarioAnswer(const OffersFigures& figures) {
  const OfferScenarios& scenarios = scenariosOf(figures);
  std::size_t all = scenarios.scenarios.size();
  std::vector<std::string> answer;
  const std::vector<ScenarioCount>& counts = scenarios.counts;
  // Without counts there is no answer at all, not even the regret.
  if (counts.empty()) return answer;
  std::string after = yearsText(figures.horizon);
  // A single count means that one offer wins everywhere, so no scenario needs naming.
  if (counts.size() == 1) {
    answer.push_back(
        offerName(figures, counts[0].offer) + " costs least after " + after +
        (all == 1 ? " in the one scenario" : " in all " + std::to_string(all) + " scenarios") +
        tiesOf(figures, counts[0]) + ".");
  } else {
    // The first count gets its number alone; each later one also has its scenarios spelled out.
    // With 6 and 3 of 9, the second might read "in 3: the three with a tax bracket of 0".
    std::string out =
        "The choice is close after " + after + ": " + offerName(figures, counts[0].offer) + " in " +
        std::to_string(counts[0].scenarios.size()) + " of " + std::to_string(all) + " scenarios";
    for (std::size_t c = 1; c < counts.size(); ++c) {
      out += "; " + offerName(figures, counts[c].offer) + " in " +
             std::to_string(counts[c].scenarios.size()) + ": " +
             scenariosInWords(scenarios, counts[c].scenarios);
    }
    answer.push_back(out + ".");
    // The ties of each, in a sentence of their own: "Harbor is tied with Summit in 5 of its
    // scenarios; Summit with Harbor in 4."
    std::string ties;
    for (const ScenarioCount& count : counts) {
      if (count.tiedWith.empty()) continue;
      ties += ties.empty() ? offerName(figures, count.offer) + " is tied"
                           : "; " + offerName(figures, count.offer);
      for (std::size_t k = 0; k < count.tiedWith.size(); ++k) {
        ties += (k == 0 ? " with " : " and ") + offerName(figures, count.tiedWith[k].first) +
                " in " + std::to_string(count.tiedWith[k].second);
      }
      // The search finds the phrase once it has been added, so it follows the first tied offer and
      // is not repeated for the others.
      if (ties.find(" of its scenarios") == std::string::npos) ties += " of its scenarios";
    }
    if (!ties.empty()) answer.push_back(ties + ".");
  }
  // Independent of the branch above: a regret is told after a unanimous answer too.
  if (const std::optional<ScenarioRegret>& regret = scenarios.regret) {
    answer.push_back("Choosing " + offerName(figures, regret->offer) +
                     ", the cheapest under the control's own tax bracket and inflation, costs "
                     "at most " +
                     wholeDollars(static_cast<float>(regret->dollars)) +
                     " more than the cheapest, with " +
                     scenarioWith(scenarios.scenarios[regret->scenario]) + ".");
  }
  return answer;
}

std::vector<int> gridYears(const OffersFigures& figures) {
  std::vector<int> years;
  for (int year = 1; year <= std::min(10, figures.comparisonLength); ++year) years.push_back(year);
  for (int year = 15; year <= figures.comparisonLength; year += 5) years.push_back(year);
  // The steps of five miss the last year only here: a length of 22 gives 1 to 10, 15, 20 and then
  // 22.
  if (figures.comparisonLength > 10 && figures.comparisonLength % 5 != 0) {
    years.push_back(figures.comparisonLength);
  }
  // The horizon goes in at its sorted place, and once: 12 lands between 10 and 15. The grids index
  // their results by year - 1, so it must be a year that the results cover.
  if (std::find(years.begin(), years.end(), figures.horizon) == years.end()) {
    years.insert(std::upper_bound(years.begin(), years.end(), figures.horizon), figures.horizon);
  }
  return years;
}

std::string scenarioLabel(const OfferScenario& scenario) {
  return (scenario.taxPercent ? shortestText(*scenario.taxPercent) : "own") + " / " +
         (scenario.inflationPercent ? shortestText(*scenario.inflationPercent) : "own");
}

std::string scenarioGridText(const OffersFigures& figures) {
  const OfferScenarios& scenarios = scenariosOf(figures);
  std::vector<int> years = gridYears(figures);
  std::size_t cell = 1;
  for (std::size_t k = 0; k < figures.result.offers.size(); ++k) {
    cell = std::max(cell, letters(k).size());
  }
  // One blank before the longest letters, and at least three columns so that two-digit years stay
  // apart.
  cell = std::max<std::size_t>(cell + 1, 3);
  // Starting from the heading's 11 characters keeps label - 11 below from wrapping under zero; the
  // loop does the same for label - row.size().
  std::size_t label = std::string_view("Tax / infl.").size();
  for (const OfferScenario& scenario : scenarios.scenarios) {
    label = std::max(label, scenarioLabel(scenario).size());
  }
  auto padded = [](const std::string& text, std::size_t width) {
    // Aligns to the right; text wider than the cell is kept whole, since the unsigned difference
    // would wrap.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  std::string out = wrapped(
      "Cheapest offer if the loan ends in the year, by scenario of tax "
      "bracket and " +
          std::string(INFLATION_AXIS) + " (%):",
      "  ");
  std::string heading = std::string("Tax / infl.") + std::string(label - 11, ' ');
  for (int year : years) heading += padded(std::to_string(year), cell);
  out += heading + "\n";
  for (const OfferScenario& scenario : scenarios.scenarios) {
    std::string row = scenarioLabel(scenario);
    row += std::string(label - row.size(), ' ');
    // With single letters, a 30-year loan and a horizon of 12 have 15 years, so a row takes 11 +
    // 15 * 3 = 56 columns if no label is longer than the heading.
    for (int year : years) {
      row += padded(letters(scenario.result.cheapest[static_cast<std::size_t>(year) - 1].*
                            ANSWER_MEASURE.offer),
                    cell);
    }
    out += row + "\n";
  }
  return out;
}
