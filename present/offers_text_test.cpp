#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "present/offers_figures.h"
#include "testing/comparison_fixture.h"
#include "testing/text_words.h"

namespace {

struct Estimate {
  std::string title;
  float years, principal, rate, points, costs;
};

// The offers judged at `horizon`, each titled, named by a file of its own.
struct JudgedOffers {
  JudgedOffers(const std::vector<Estimate>& estimates, int horizon) {
    int length = 0;
    for (const Estimate& e : estimates) {
      files.push_back(planFileBytes(fixedRateLoan(e.title, e.years, e.principal, e.rate, 24, 2.7f)
                                        .originationPoints(e.points)
                                        .directCosts(e.costs)
                                        .plan()));
      names.push_back(std::to_string(names.size() + 1) + ".INP");
      titles.push_back(e.title);
      length = std::max(length, static_cast<int>(e.years));
    }
    OffersInput input{files[0], {}, length, horizon};
    for (const std::string& file : files) input.offerFiles.push_back(file);
    result = compareOffers(input);
    figures.emplace(OffersFigures{names, titles, names[0], length, horizon, result});
  }
  std::vector<std::string> files, names, titles;
  OffersResult result;
  std::optional<OffersFigures> figures;
};

const std::vector<Estimate> ESTIMATES = {{"North", 30, 380000, 6.75f, 0, 4200},
                                         {"Harbor", 30, 380000, 6.375f, 1.25f, 3950},
                                         {"Summit", 30, 380000, 5.99f, 2.5f, 5600}};

// The answer names the buyer's case and each offer by its title, says when another offer is
// cheaper, and which cost practically the same; the words as a reader reads them, whatever the
// lines they are wrapped in.
TEST(OffersText, TheAnswerForTheYearsTheLoanIsKept) {
  struct Case {
    int horizon;
    std::vector<std::string> sentences;
  };
  const Case cases[] = {
      {7,
       {"Cheapest in today's dollars, if the loan ends in years 1-3: North; 4-5: Harbor; 6-30: "
        "Summit.",
        "If you sell or refinance after 7 years, Summit costs least: $56,879 in today's dollars, "
        "$1,656 less than Harbor. Harbor is cheaper if the loan ends in years 4 to 5, North in "
        "years 1 to 3."}},
      {5,
       {"If you sell or refinance after 5 years, Harbor and Summit cost practically the same "
        "($155 apart in today's dollars); North costs $1,627 more."}},
      {30, {"Kept to the end (30 years), Summit costs least:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizon);
    JudgedOffers offers(ESTIMATES, c.horizon);
    ASSERT_FALSE(offers.result.stop);
    std::string text = words(offersText(*offers.figures));
    for (const std::string& sentence : c.sentences) {
      EXPECT_NE(text.find(words(sentence)), std::string::npos) << sentence << "\n" << text;
    }
  }
}

// Long titles, five-figure payments, APRs above 10 % and seven-figure costs still fit in 80
// columns, each measure explained under the table.
TEST(OffersText, EveryLineFitsEightyColumns) {
  const std::vector<Estimate> large = {
      {"A lender whose name runs on and on past any width a terminal line has room for at all", 30,
       2000000, 12.5f, 3, 95000},
      {"Another_lender_whose_name_has_no_blanks_at_all_to_break_it_at_anywhere_in_its_length_x", 30,
       1990000, 11.75f, 0, 120000},
      {"Short", 15, 2000000, 10.25f, 1, 40000}};
  for (int horizon : {3, 30}) {
    JudgedOffers offers(large, horizon);
    ASSERT_FALSE(offers.result.stop);
    std::string text = offersText(*offers.figures);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const char* measure :
         {"APR with all closing costs:", "After tax:", "After tax & inflation:", "Net cost today:",
          "borrow different principals"}) {
      EXPECT_NE(text.find(measure), std::string::npos) << measure;
    }
  }
}

}  // namespace
