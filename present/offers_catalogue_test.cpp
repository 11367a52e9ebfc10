#include "present/offers_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "present/html_page.h"
#include "present/money_text.h"
#include "present/offers_figures.h"
#include "present/svg_chart.h"
#include "testing/comparison_fixture.h"
#include "testing/plan_builder.h"

namespace {

// Three offers of one loan told apart by rate and points, judged at year 7.
class OffersCatalogueTest : public ::testing::Test {
 protected:
  OffersCatalogueTest() {
    for (auto [rate, points] : {std::pair{6.75f, 0.0f}, {6.375f, 1.25f}, {5.99f, 2.5f}}) {
      LoanPlan plan = PlanBuilder("offer")
                          .years(30)
                          .principal(380000)
                          .rate(rate)
                          .taxBracket(24)
                          .originationPoints(points)
                          .inflation(2.7f)
                          .plan();
      files.push_back(planFileBytes(plan));
    }
    OffersInput input{files[0], {files[0], files[1], files[2]}, 30, 7};
    result = compareOffers(input);
  }
  OffersFigures figuresWith(std::span<const OfferFigure> catalogue) const {
    OffersFigures figures{{"north.INP", "harbor.INP", "summit.INP"},
                          {"North", "Harbor", "Summit"},
                          "north.INP",
                          30,
                          7,
                          result,
                          Precision::Readable,
                          catalogue};
    return figures;
  }

  std::vector<std::string> files;
  OffersResult result;
};

// The interest an offer has paid by the end of the year, summed here in double from the yearly
// figures the computation stored.
double interestToDate(const OffersResult& result, std::size_t offer, int year) {
  double sum = 0;
  for (int y = 1; y <= year; ++y) {
    sum += double(result.offers[offer].asUsed.interestPaid[static_cast<std::size_t>(y)]);
  }
  return sum;
}

FigureValue interestFigure(const OffersFigures& figures, std::size_t offer, int year) {
  return singleFigure(static_cast<float>(interestToDate(figures.result, offer, year)));
}

// A figure added to a copy of the catalogue is listed by every format that lists figures, under
// its name in each, and the chart, which draws one chosen figure, keeps its bytes.
TEST_F(OffersCatalogueTest, AFigureAddedToTheCatalogueIsInEveryFormatThatListsFigures) {
  ASSERT_FALSE(result.stop);
  std::vector<OfferFigure> catalogue(OFFER_FIGURES.begin(), OFFER_FIGURES.end());
  catalogue.push_back({.name = "interest paid to date",
                       .kind = FigureKind::Money,
                       .textHeading = "Interest",
                       .htmlHeading = "Interest to date ($)",
                       .jsonKey = "interest_to_date_dollars",
                       .csvColumn = "interest_to_date_dollars",
                       .value = interestFigure});
  OffersFigures plain = figuresWith(OFFER_FIGURES);
  OffersFigures more = figuresWith(catalogue);

  std::string text = offersText(more);
  EXPECT_EQ(offersText(plain).find("Interest"), std::string::npos);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line) && line.find(" Rank ") == std::string::npos &&
         !line.starts_with("Rank")) {
  }
  EXPECT_TRUE(line.ends_with(" Interest")) << line;
  for (std::size_t place = 0; place < 3; ++place) {
    std::getline(lines, line);
    std::size_t offer = result.ranked[place];
    EXPECT_TRUE(line.ends_with(" " + wholeDollars(float(interestToDate(result, offer, 7)))))
        << line;
  }

  std::string csv = offersCsv(more);
  std::istringstream records(csv);
  std::getline(records, line);
  EXPECT_TRUE(line.ends_with(",rank_today,interest_to_date_dollars\r")) << line;
  for (std::size_t offer = 0; offer < 3; ++offer) {
    for (int year = 1; year <= 30; ++year) {
      std::getline(records, line);
      double field = std::stod(line.substr(line.rfind(',') + 1));
      EXPECT_NEAR(field, double(float(interestToDate(result, offer, year))), 0.0051) << line;
    }
  }

  std::string json = offersJson(more);
  for (std::size_t offer = 0; offer < 3; ++offer) {
    std::size_t at = json.find("\"interest_to_date_dollars\": ");
    ASSERT_NE(at, std::string::npos);
    double value = std::stod(json.substr(at + 28));
    EXPECT_NEAR(value, double(float(interestToDate(result, offer, 7))), 0.0051);
    json.erase(0, at + 28);
  }

  std::string page = offersPage(more);
  EXPECT_NE(page.find("<th scope=\"col\">Interest to date ($)</th></tr>"), std::string::npos);
  std::size_t best = result.ranked[0];
  EXPECT_NE(page.find("<td>" + wholeDollars(float(interestToDate(result, best, 7))) + "</td></tr>"),
            std::string::npos);

  EXPECT_EQ(svgChart(offersChart(more)), svgChart(offersChart(plain)));
}

// The names of the catalogue's figures in one format, in its order.
std::vector<std::string_view> namesIn(std::span<const OfferFigure> catalogue,
                                      std::string_view OfferFigure::*name) {
  std::vector<std::string_view> names;
  for (const OfferFigure& figure : catalogue) {
    if (!(figure.*name).empty()) names.push_back(figure.*name);
  }
  return names;
}

bool holds(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The finance charges given and the tax saving rule choose the catalogue: the table's APR is the
// Loan Estimate's where every offer has it, each offer's marked with its kind where some have it;
// the JSON keeps the APR of all closing costs; the rule adds each year's saving to the CSV, after
// the offer's last year none, with the rule's note.
TEST_F(OffersCatalogueTest, TheFinanceChargesAndTheRuleChooseTheCatalogue) {
  const std::string fifteen = planFileBytes(
      PlanBuilder("short").years(15).principal(380000).rate(5.5f).taxBracket(24).plan());
  struct Case {
    std::vector<std::optional<float>> charges;
    bool rule;
    std::string_view aprHeading;  // the table's
    bool loanEstimateInJson;
  };
  const Case cases[] = {
      {{}, false, "closing costs", false},
      {{1000.0f, 1500.0f, 1800.0f}, false, "Loan Estimate)", true},
      {{std::nullopt, 1500.0f}, true, "to the end", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charges.size());
    OffersInput input{files[0], {files[0], files[1], fifteen}, 30, 7};
    input.financeCharges = c.charges;
    if (c.rule) input.taxSavingRule = TaxSavingRule{20000, 0, 750000};
    OffersResult offers = compareOffers(input);
    ASSERT_FALSE(offers.stop);
    std::span<const OfferFigure> catalogue = offersCatalogueFor(offers);
    EXPECT_EQ(catalogue.data() == OFFER_FIGURES.data(), c.charges.empty() && !c.rule);
    std::vector<std::string_view> headings = namesIn(catalogue, &OfferFigure::textHeading);
    EXPECT_TRUE(holds(headings, c.aprHeading));
    EXPECT_EQ(holds(headings, "closing costs") + holds(headings, "to the end") +
                  holds(headings, "Loan Estimate)"),
              1);
    std::vector<std::string_view> keys = namesIn(catalogue, &OfferFigure::jsonKey);
    EXPECT_TRUE(holds(keys, "apr_percent"));
    EXPECT_EQ(holds(keys, "loan_estimate_apr_percent"), c.loanEstimateInJson);
    std::vector<std::string_view> columns = namesIn(catalogue, &OfferFigure::csvColumn);
    EXPECT_EQ(columns.back() == "tax_saving_dollars", c.rule);

    OffersFigures figures{{"north.INP", "harbor.INP", "short.INP"},
                          {"North", "Harbor", "Short"},
                          "north.INP",
                          30,
                          7,
                          offers,
                          Precision::Readable,
                          catalogue};
    std::string text = offersText(figures);
    // Only the offers with finance charges are marked LE.
    EXPECT_EQ(text.find("% LE ") != std::string::npos, c.charges.size() == 2);
    EXPECT_EQ(text.find("Tax saving above a standard deduction of $20,000") != std::string::npos,
              c.rule);
    if (!c.rule) continue;
    const OfferFigure& saving = catalogue.back();
    EXPECT_EQ(saving.value(figures, 2, 15).single, offers.offers[2].asUsed.taxSaving[15]);
    EXPECT_EQ(saving.value(figures, 2, 16).single, 0);
    EXPECT_EQ(saving.value(figures, 0, 16).single, offers.offers[0].asUsed.taxSaving[16]);
  }
}

}  // namespace
