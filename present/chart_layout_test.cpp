// The charts as a browser lays them out: no text overlaps another text, or crosses a line, a
// marker or a series, whatever the number of offers, the length of the titles, the size of the
// costs or the years of the markers. The browser measures each text's box itself.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/plan_contents.h"
#include "testing/browser.h"
#include "testing/command_run.h"
#include "testing/comparison_fixture.h"
#include "testing/json_reader.h"
#include "testing/scratch_directory.h"

namespace {

struct Box {
  double x, y, width, height;
  std::string text;
};
struct Segment {
  double x1, y1, x2, y2;
  std::string what;
};

// The chart in a page whose script writes every text's box, and every line's and series'
// segments, into the page as JSON, in the chart's own pixels.
std::string measuringPage(const std::string& svg) {
  std::string element = svg.substr(svg.find("<svg"));
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><title>chart</title></head>"
         "<body style=\"margin:0\">\n" +
         element +
         "<pre id=\"boxes\"></pre><script>\n"
         "var svg = document.querySelector('svg'), at = svg.getBoundingClientRect();\n"
         "var out = {texts: [], segments: []};\n"
         "svg.querySelectorAll('text').forEach(function (t) {\n"
         "  var b = t.getBoundingClientRect();\n"
         "  out.texts.push([b.left - at.left, b.top - at.top, b.width, b.height, t.textContent]);\n"
         "});\n"
         "svg.querySelectorAll('line').forEach(function (l) {\n"
         "  out.segments.push([+l.getAttribute('x1'), +l.getAttribute('y1'),\n"
         "                     +l.getAttribute('x2'), +l.getAttribute('y2'),\n"
         "                     'line ' + (l.getAttribute('class') || '')]);\n"
         "});\n"
         "svg.querySelectorAll('polyline').forEach(function (p) {\n"
         "  var xy = p.getAttribute('points').split(' ').map(function (q) {\n"
         "    return q.split(',').map(Number); });\n"
         "  for (var i = 1; i < xy.length; ++i) out.segments.push(\n"
         "      [xy[i - 1][0], xy[i - 1][1], xy[i][0], xy[i][1], 'series']);\n"
         "});\n"
         "document.getElementById('boxes').textContent = JSON.stringify(out);\n"
         "</script></body></html>\n";
}

bool overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether the segment passes through the box, walked in steps of a quarter pixel.
bool crosses(const Segment& s, const Box& b) {
  double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  int steps = std::max(1, static_cast<int>(length * 4));
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    double x = s.x1 + (s.x2 - s.x1) * t;
    double y = s.y1 + (s.y2 - s.y1) * t;
    if (x > b.x && x < b.x + b.width && y > b.y && y < b.y + b.height) return true;
  }
  return false;
}

class ChartLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    browser = browserPath();
    if (browser.empty()) GTEST_SKIP() << "no chromium on PATH: tools/setup test installs it";
  }
  void savePlan(const std::string& name, const LoanPlan& plan) {
    directory.write(name, planFileBytes(plan));
  }
  std::string lendaxis(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), LENDAXIS_BINARY);
    CommandResult result = runCommand(arguments, {}, directory.path());
    EXPECT_TRUE(result.exitedWith(0)) << result.err;
    return result.out;
  }
  // The chart measured in the browser: no text meets another text, a line or a series.
  void expectClear(const std::string& svg) {
    directory.write("chart.html", measuringPage(svg));
    std::string dom = runBrowser(browser, directory, "--dump-dom", "chart.html", 820, 540);
    std::size_t start = dom.find("<pre id=\"boxes\">");
    ASSERT_NE(start, std::string::npos);
    start = dom.find('>', start) + 1;
    std::string json = dom.substr(start, dom.find("</pre>", start) - start);
    for (auto [entity, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}}) {
      for (std::size_t at = json.find(entity); at != std::string::npos; at = json.find(entity)) {
        json.replace(at, std::string(entity).size(), character);
      }
    }
    std::optional<JsonValue> measured = parseJson(json);
    ASSERT_TRUE(measured) << json.substr(0, 200);
    std::vector<Box> boxes;
    for (const JsonValue& t : (*measured)["texts"].items) {
      Box box{std::stod(t[0].text), std::stod(t[1].text), std::stod(t[2].text),
              std::stod(t[3].text), t[4].text};
      if (box.width > 0 && box.height > 0) boxes.push_back(box);
    }
    ASSERT_GT(boxes.size(), 10u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_GE(boxes[i].x, 0) << boxes[i].text;
      EXPECT_LE(boxes[i].x + boxes[i].width, 800) << boxes[i].text;
      EXPECT_LE(boxes[i].y + boxes[i].height, 500) << boxes[i].text;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].text << " | " << boxes[j].text;
      }
    }
    for (const JsonValue& s : (*measured)["segments"].items) {
      Segment segment{std::stod(s[0].text), std::stod(s[1].text), std::stod(s[2].text),
                      std::stod(s[3].text), s[4].text};
      for (const Box& box : boxes) {
        EXPECT_FALSE(crosses(segment, box)) << segment.what << " through " << box.text;
      }
    }
  }

  std::string browser;
  ScratchDirectory directory;
};

// Three offers whose cheapest changes at years 4 and 6, judged at year 5: markers a year apart.
TEST_F(ChartLayout, MarkersAYearApart) {
  struct Estimate {
    const char* name;
    float rate, points, costs;
  };
  std::vector<std::string> offers = {"offers"};
  for (const Estimate& e : {Estimate{"NORTH.INP", 6.75f, 0, 4200},
                            {"HARBOR.INP", 6.375f, 1.25f, 3950},
                            {"SUMMIT.INP", 5.99f, 2.5f, 5600}}) {
    savePlan(e.name, fixedRateLoan(e.name, 30, 380000, e.rate, 24, 2.7f)
                         .originationPoints(e.points)
                         .directCosts(e.costs)
                         .plan());
    offers.push_back(e.name);
  }
  offers.insert(offers.end(), {"--horizon", "5", "--format", "svg"});
  expectClear(lendaxis(offers));
}

// Ten offers of seven-figure loans with long titles, and a comparison of two of them with its
// horizon, in both of its charts.
TEST_F(ChartLayout, TenOffersOfLongTitlesAndSevenFigureCosts) {
  std::vector<std::string> offers = {"offers"};
  for (int k = 0; k < 10; ++k) {
    std::string name = "OFFER" + std::to_string(k) + ".INP";
    std::string title = "Lender number " + std::to_string(k) +
                        " with a long, long title that goes on past any legend's room, "
                        "WWWWWWWWWW MMMMMMMMMM";
    savePlan(name,
             fixedRateLoan(title, k % 2 == 0 ? 30.0f : 15.0f, 2500000, 6 + 0.4f * float(k), 24, 3)
                 .originationPoints(float(k % 4))
                 .directCosts(12000 + 1000 * float(k))
                 .plan());
    offers.push_back(name);
  }
  offers.insert(offers.end(), {"--horizon", "12", "--format", "svg"});
  expectClear(lendaxis(offers));
  expectClear(
      lendaxis({"compare", "OFFER1.INP", "OFFER2.INP", "--horizon", "9", "--format", "svg"}));
  std::string page =
      lendaxis({"compare", "OFFER1.INP", "OFFER2.INP", "--horizon", "9", "--format", "html"});
  std::size_t first = page.find("<svg ");
  expectClear(page.substr(first, page.find("</svg>", first) + 6 - first));
}

}  // namespace
