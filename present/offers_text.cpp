// The text of `lendaxis offers`: the offers, the ranking at the horizon with a note on each
// measure, and the answer in sentences, every line at most 80 columns.

#include <algorithm>
#include <cmath>
#include <vector>

#include "present/money_text.h"
#include "present/offers_figures.h"
#include "present/scenario_figures.h"
#include "present/wrapped_text.h"

namespace {

// Text as wide as `width` or wider is returned whole, never cut; the comparison also keeps the
// unsigned subtraction from wrapping round.
std::string rightAligned(std::string_view text, std::size_t width) {
  std::string out = text.size() >= width ? std::string() : std::string(width - text.size(), ' ');
  return out += text;
}

// The horizon table: a column a figure, each as wide as its widest entry or heading and a blank
// before it; each heading on two lines.
std::string rankingTable(const OffersFigures& figures) {
  struct Column {
    std::string_view upper;
    std::string_view lower;
    std::vector<std::string> entries;
    std::size_t width = 0;
  };
  std::vector<const OfferFigure*> shown =
      tableFigures(figures.catalogue, &OfferFigure::textHeading);
  std::vector<Column> columns;
  columns.reserve(shown.size());
  for (const OfferFigure* figure : shown) {
    Column column{figure->textGroup, figure->textHeading, {}};
    // Entries are made in ranked order, so entry `row` of every column belongs to the offer ranked
    // at `row`.
    for (std::size_t k : figures.result.ranked) {
      column.entries.push_back(
          offerFigureText(*figure, figure->value(figures, k, figures.horizon), false));
    }
    // With a longest heading of 8 characters and a longest entry of 7 the width is 8, then 9 with
    // the blank that parts it from the column before.
    column.width = std::max(column.upper.size(), column.lower.size());
    for (const std::string& entry : column.entries)
      column.width = std::max(column.width, entry.size());
    column.width += 1;
    columns.push_back(std::move(column));
  }
  if (!columns.empty()) columns[0].width -= 1;  // the first column needs no blank before it
  std::string upper;
  std::string lower;
  for (const Column& column : columns) {
    upper += rightAligned(column.upper, column.width);
    lower += rightAligned(column.lower, column.width);
  }
  // Columns without a group leave blanks at the end of the upper line. If the whole line is blank,
  // find_last_not_of returns npos, which plus 1 is 0, and everything is erased.
  upper.erase(upper.find_last_not_of(' ') + 1);
  std::string out = upper + "\n" + lower + "\n";
  for (std::size_t row = 0; row < figures.result.ranked.size(); ++row) {
    for (const Column& column : columns) out += rightAligned(column.entries[row], column.width);
    out += "\n";
  }
  return out;
}

std::string yearsText(int years) {
  return std::to_string(years) + (years == 1 ? " year" : " years");
}

// "If you sell or refinance after 7 years", or "Kept to the end (30 years)".
std::string buyersCase(const OffersFigures& figures) {
  // A horizon at or past the comparison length means that no offer is left early: 30 of 30 years
  // reads "Kept to the end (30 years)".
  if (figures.horizon >= figures.comparisonLength) {
    return "Kept to the end (" + yearsText(figures.horizon) + ")";
  }
  return "If you sell or refinance after " + yearsText(figures.horizon);
}

// The schedule is indexed by year from 0, so it must hold one element more than the comparison
// length. The clamp makes a horizon past the end read the last year.
float netAtHorizon(const OffersFigures& figures, std::size_t offer) {
  return figures.result.offers[offer].netCostToday[static_cast<std::size_t>(
      std::clamp(figures.horizon, 0, figures.comparisonLength))];
}

// Dollars between two net costs, as the texts show them.
std::string apart(float more, float less) {
  // The difference is taken before the amounts are turned into whole dollars, so it can be a
  // dollar off from what a reader gets by subtracting two printed costs.
  return wholeDollars(static_cast<float>(double(more) - double(less)));
}

// "Harbor is cheaper if the loan ends in years 4 to 5, North in years 1 to 3.": the stretches
// but the horizon's, nearest to it first; empty where one offer is cheapest throughout.
std::string whenCheaper(const OffersFigures& figures) {
  std::vector<CheapestStretch> stretches =
      cheapestStretches(figures.result.cheapest, ANSWER_MEASURE.offer);
  // Years from the horizon to the nearer end of a stretch. At horizon 7, years 4 to 5 are 2 away
  // and years 1 to 3 are 4 away, so the offer of years 4 to 5 is named first.
  auto distance = [&](const CheapestStretch& stretch) {
    return stretch.lastYear < figures.horizon ? figures.horizon - stretch.lastYear
                                              : stretch.firstYear - figures.horizon;
  };
  // The stretch around the horizon belongs to the offer the headline already names. Once it is
  // gone, each stretch left lies wholly before or wholly after the horizon, as `distance` assumes.
  std::erase_if(stretches, [&](const CheapestStretch& stretch) {
    return stretch.firstYear <= figures.horizon && figures.horizon <= stretch.lastYear;
  });
  // Stable, so that two stretches equally far away, one on each side of the horizon, keep the
  // order they came in.
  std::stable_sort(stretches.begin(), stretches.end(),
                   [&](const CheapestStretch& a, const CheapestStretch& b) {
                     return distance(a) < distance(b);
                   });
  std::string out;
  for (const CheapestStretch& stretch : stretches) {
    std::string when = stretch.firstYear == stretch.lastYear
                           ? "year " + std::to_string(stretch.firstYear)
                           : "years " + std::to_string(stretch.firstYear) + " to " +
                                 std::to_string(stretch.lastYear);
    // The first stretch carries the full wording and a leading blank, since the result is put
    // straight after the headline's sentence; later ones give just the name and the years.
    out += out.empty()
               ? " " + offerName(figures, stretch.offer) + " is cheaper if the loan ends in " + when
               : ", " + offerName(figures, stretch.offer) + " in " + when;
  }
  return out.empty() ? out : out + ".";
}

// The headline: the cheapest at the horizon, by how much, and when another is cheaper.
std::string headline(const OffersFigures& figures) {
  // Needs at least two ranked offers, as the cheapest is always compared with the runner-up.
  const std::vector<std::size_t>& ranked = figures.result.ranked;
  std::size_t best = ranked[0];
  std::size_t next = ranked[1];
  float bestNet = netAtHorizon(figures, best);
  float nextNet = netAtHorizon(figures, next);
  std::string out = buyersCase(figures) + ", " + offerName(figures, best) +
                    " costs least: " + wholeDollars(bestNet) + " in today's dollars, ";
  // Only exactly equal costs read "the same as"; any other gap is given in dollars, as in "$1,656
  // less than Harbor".
  out += nextNet == bestNet
             ? "the same as " + offerName(figures, next) + "."
             : apart(nextNet, bestNet) + " less than " + offerName(figures, next) + ".";
  return out + whenCheaper(figures);
}

// The offers that cost practically the same as the cheapest at the horizon, and how much more
// the others cost; empty where none is that close.
std::string nearTies(const OffersFigures& figures) {
  const std::vector<std::size_t>& ranked = figures.result.ranked;
  std::vector<std::size_t> tied = {ranked[0]};
  std::vector<std::size_t> others;
  // Both lists keep the ranked order, so the last tied offer is the dearest of them and the spread
  // below can be read from it alone.
  for (std::size_t place = 1; place < ranked.size(); ++place) {
    (figures.result.offers[ranked[place]].tiedWithCheapest ? tied : others)
        .push_back(ranked[place]);
  }
  // Only the cheapest itself is in the list: the empty text tells offersAnswer to leave the
  // paragraph out.
  if (tied.size() == 1) return {};
  float cheapest = netAtHorizon(figures, ranked[0]);
  std::string names;
  for (std::size_t i = 0; i < tied.size(); ++i) {
    // Joins as "A and B" or "A, B and C": the last name gets "and", with no comma before it.
    if (i > 0) names += i + 1 == tied.size() ? " and " : ", ";
    names += offerName(figures, tied[i]);
  }
  // With two offers this is the exact gap, "$155 apart"; with more it is the gap between the
  // outermost two, hence "at most".
  std::string spread = apart(netAtHorizon(figures, tied.back()), cheapest);
  std::string out = buyersCase(figures) + ", " + names + " cost practically the same (" +
                    (tied.size() == 2 ? spread + " apart" : "at most " + spread + " apart") +
                    " in today's dollars)";
  // The verb stands only with the first of the others: "; North costs $1,627 more", then ", " with
  // a name and an amount. Each amount is measured from the cheapest offer, not from the one before
  // it.
  for (std::size_t i = 0; i < others.size(); ++i) {
    out += i == 0 ? "; " + offerName(figures, others[i]) + " costs "
                  : ", " + offerName(figures, others[i]) + " ";
    out += apart(netAtHorizon(figures, others[i]), cheapest) + " more";
  }
  return out + ".";
}

// Comparing each offer with the first is enough, since all are equal exactly when each equals the
// first. Without offers the lambda is not called, so front() is not reached.
bool differentPrincipals(const OffersFigures& figures) {
  const std::vector<OfferFigures>& offers = figures.result.offers;
  return std::any_of(offers.begin(), offers.end(), [&](const OfferFigures& offer) {
    return offer.asUsed.principal() != offers.front().asUsed.principal();
  });
}

}  // namespace

// Notes come in catalogue order; a figure without a note function adds none.
std::vector<std::string> offerNotes(const OffersFigures& figures) {
  std::vector<std::string> notes;
  for (const OfferFigure& figure : figures.catalogue) {
    if (figure.note != nullptr) notes.push_back(figure.note(figures));
  }
  return notes;
}

// The list of offers keeps the order they were given in, while the table below it follows the
// ranking; the label made from the index k ties the two together.
std::string offersText(const OffersFigures& figures) {
  const OffersResult& result = figures.result;
  std::string out = wrapped(std::to_string(result.offers.size()) +
                                " offers, each with the tax bracket and inflation of " +
                                figures.controlName + ":",
                            "  ");
  for (std::size_t k = 0; k < result.offers.size(); ++k) {
    std::string line = "  " + offerLabel(k) + "  " + figures.names[k];
    // The title is added only where it tells more than the name. `names` and `titles` must both
    // have an entry for each offer.
    if (!figures.titles[k].empty() && figures.titles[k] != figures.names[k]) {
      line += "  \"" + figures.titles[k] + "\"";
    }
    out += fittedText(line, LINE_WIDTH - 3) + "\n";  // "..." marks a cut
  }
  out += "\nIf the loan ends after " + yearsText(figures.horizon) +
         ", ranked by net cost in today's dollars:\n";
  out += rankingTable(figures);
  // No newline is added here, as the wrapped text brings its own; further lines of a note are
  // indented deeper than its first.
  for (const std::string& note : offerNotes(figures)) out += "  " + wrapped(note, "    ");
  out += "\n";
  out += offersSummary(figures);
  if (figures.scenarios) {
    out += "\n";
    for (const std::string& sentence : scenarioAnswer(figures)) out += wrapped(sentence, "  ");
    out += scenarioGridText(figures);
  }
  return out;
}

// The headline is always there and comes first; the other paragraphs are added only when they
// apply. Each is an element of its own, so that the caller can wrap or lay it out by itself.
std::vector<std::string> offersAnswer(const OffersFigures& figures) {
  std::vector<std::string> answer = {headline(figures)};
  if (std::string ties = nearTies(figures); !ties.empty()) answer.push_back(ties);
  if (differentPrincipals(figures)) {
    answer.emplace_back(
        "The offers borrow different principals: closing costs that a loan finances are entered "
        "as its direct costs too, so that the cash received compares.");
  }
  return answer;
}

std::string offersStretches(const OffersFigures& figures) {
  std::string stretches;
  for (const CheapestStretch& stretch :
       cheapestStretches(figures.result.cheapest, ANSWER_MEASURE.offer)) {
    std::string years = std::to_string(stretch.firstYear);
    if (stretch.lastYear != stretch.firstYear) years += "-" + std::to_string(stretch.lastYear);
    // The word is needed just once, before the first stretch: "years 1-3: North; 4-5: Harbor".
    // This test has to come before anything is appended to `stretches`, and it picks "year" or
    // "years" by the first stretch alone.
    if (stretches.empty()) {
      years.insert(0, stretch.firstYear == stretch.lastYear ? "year " : "years ");
    }
    stretches += stretches.empty() ? " " : "; ";
    stretches += years;
    stretches += ": ";
    stretches += offerName(figures, stretch.offer);
  }
  // The measure's line is the start of the sentence, and the blank before the first stretch joins
  // the two.
  return std::string(ANSWER_MEASURE.textLine) + stretches + ".";
}

// Each paragraph is wrapped by itself, so each starts on a new line, the stretches before the
// answer.
std::string offersSummary(const OffersFigures& figures) {
  std::string out = wrapped(offersStretches(figures), "  ");
  for (const std::string& sentence : offersAnswer(figures)) out += wrapped(sentence, "  ");
  return out;
}
