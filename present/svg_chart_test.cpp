#include "present/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "testing/chart_reading.h"

namespace {

Chart threeSeries(int years) {
  Chart chart;
  chart.title = "30 YEARS FIXED AT 10 %";
  chart.series = {{"Cumulative cost", "#1f5fa8", false, {}},
                  {"Cumulative cost, today's dollars", "#c0392b", true, {}},
                  {"Principal left", "#2e8b57", false, {}}};
  for (int y = 0; y <= years; ++y) {
    chart.series[0].dollars.push_back(8578.55f * float(y));
    chart.series[1].dollars.push_back(6000.125f * float(y) - 40.5f * float(y * y) / 2);
    chart.series[2].dollars.push_back(100000.0f * float(years - y) / float(years));
  }
  return chart;
}

// Every point of every line stands where the axes' own labels put its value, to the pixel; on an
// axis from $0 a value too small to show below it stands on the zero line.
void expectPointsFollowTheFigures(const Chart& chart) {
  std::optional<ChartReading> reading = readChart(svgChart(chart));
  ASSERT_TRUE(reading);
  ASSERT_EQ(reading->lines.size(), chart.series.size());
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const std::vector<float>& dollars = chart.series[s].dollars;
    ASSERT_EQ(reading->lines[s].size(), dollars.size());
    for (std::size_t year = 0; year < dollars.size(); ++year) {
      ChartReading::Point point = reading->lines[s][year];
      EXPECT_NEAR(point.x, reading->pixelX(double(year)), 0.5) << s << " " << year;
      float shown =
          reading->dollarTicks.front() == 0 ? std::max(dollars[year], 0.0f) : dollars[year];
      EXPECT_NEAR(point.y, reading->pixelY(shown), 0.5) << s << " " << year;
      EXPECT_GE(point.y, 0);
      EXPECT_LE(point.y, CHART_HEIGHT);
    }
  }
}

TEST(SvgChart, SelfContainedXmlOfEightHundredByFiveHundred) {
  Chart chart = threeSeries(30);
  std::string svg = svgChart(chart);
  std::optional<ChartReading> reading = readChart(svg);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->svg.name, "svg");
  EXPECT_EQ(reading->svg.attribute("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(reading->svg.attribute("width"), "800");
  EXPECT_EQ(reading->svg.attribute("height"), "500");
  for (const XmlElement* element : reading->svg.descendants()) {
    for (const char* outside : {"script", "image", "use", "foreignObject", "style", "a"}) {
      EXPECT_NE(element->name, outside);
    }
    for (const auto& [name, value] : element->attributes) {
      EXPECT_EQ(name.find("href"), std::string::npos) << name;
      EXPECT_EQ(value.find("url("), std::string::npos) << value;
      EXPECT_NE(name.substr(0, 2), "on") << name;
    }
  }
  EXPECT_EQ(reading->title, "30 YEARS FIXED AT 10 %");
  EXPECT_EQ(reading->legend,
            (std::vector<std::string>{"Cumulative cost", "Cumulative cost, today's dollars",
                                      "Principal left"}));
  EXPECT_FALSE(reading->markerX);
  expectPointsFollowTheFigures(chart);
}

// Rounded ticks that hold every figure: "$50,000" steps for a loan's cumulative cost, whole
// dollars at the least, below zero when a cost is negative.
TEST(SvgChart, DollarTicksAreRoundAndHoldEveryValue) {
  struct Case {
    std::vector<float> dollars;
    double tick, low, high;
  } cases[] = {
      {{0, 9627.86f, 257356.53f}, 50000, 0, 300000},
      {{0, 120000, 99444.125f}, 20000, 0, 120000},
      {{0, 2400}, 500, 0, 2500},
      {{0, -1800, 7300}, 2000, -2000, 8000},
      {{0, 0}, 1, 0, 1},
      {{0, 3.5f}, 1, 0, 4},
      {{240000, 120000, -0.15f}, 50000, 0, 250000},  // a paid-off loan's rounding
      {{0, -0.004f}, 1, 0, 1},
      {{0, -0.02f}, 1, -1, 0},  // below zero by more than a cent: really negative
      {{0, 9000, -2500}, 2000, -4000, 10000},
  };
  for (const Case& c : cases) {
    Chart chart;
    chart.series = {{"one", "#000000", false, c.dollars}};
    ChartScale scale = chartScale(chart);
    EXPECT_EQ(scale.tick, c.tick) << c.high;
    EXPECT_EQ(scale.low, c.low) << c.high;
    EXPECT_EQ(scale.high, c.high) << c.high;
    std::optional<ChartReading> reading = readChart(svgChart(chart));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->dollarTicks.front(), c.low);
    EXPECT_EQ(reading->dollarTicks.back(), c.high);
    expectPointsFollowTheFigures(chart);
  }
  Chart chart;
  chart.series = {{"one", "#000000", false, {0, 257356.53f}}};
  std::string svg = svgChart(chart);
  for (const char* label : {">$0<", ">$50,000<", ">$100,000<", ">$300,000<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

TEST(SvgChart, YearAxisOfOneToSixtyYears) {
  for (int years : {1, 15, 30, 60}) {
    Chart chart = threeSeries(years);
    ChartScale scale = chartScale(chart);
    EXPECT_EQ(scale.lastYear, years);
    EXPECT_LE(years / scale.yearStep, 12) << years;
    expectPointsFollowTheFigures(chart);
  }
}

TEST(SvgChart, MarkerStandsAtItsYearWithItsLabel) {
  Chart chart = threeSeries(30);
  chart.marker = ChartMarker{12, "Break-even: year 12"};
  std::optional<ChartReading> reading = readChart(svgChart(chart));
  ASSERT_TRUE(reading);
  ASSERT_TRUE(reading->markerX);
  EXPECT_NEAR(*reading->markerX, reading->pixelX(12), 0.5);
  EXPECT_EQ(reading->markerLabel, "Break-even: year 12");
}

// Titles come from plan files: markup, controls and bytes that are not UTF-8 must not break the
// XML, and a long one is cut to fit the line.
TEST(SvgChart, AnyTitleBytesGiveValidXml) {
  Chart chart = threeSeries(5);
  chart.title = "<b>\"R&D\"</b> \x1B]2;x\x07 caf\xC3\xA9 \x82";
  chart.series[0].name = "PLAN A: " + std::string(200, 'A');
  std::optional<ChartReading> reading = readChart(svgChart(chart));
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->title, "<b>\"R&D\"</b> \xEF\xBF\xBD]2;x\xEF\xBF\xBD caf\xC3\xA9 \xEF\xBF\xBD");
  ASSERT_EQ(reading->legend.size(), 3u);
  EXPECT_LT(reading->legend[0].size(), 100u);
  EXPECT_EQ(reading->legend[0].substr(reading->legend[0].size() - 3), "...");
}

// A title is whole when it fits the 800-pixel line in bold 16-pixel type, else a start of it and
// "...": widths of Helvetica Bold, 13.3 pixels an M, 10.7 an E, 8.9 an a.
TEST(SvgChart, TitleFitsItsLineOrEndsInAnEllipsis) {
  struct Case {
    std::string title;
    bool whole;
  } cases[] = {
      {std::string(60, 'a'), true},
      {"30 YEARS FIXED AT 10 %", true},
      {std::string(60, 'M'), false},  // 800 pixels
      {std::string(84, 'E'), false},  // 84 characters, 900 pixels
      {"30-year fixed at 6.5%: $240,000, 1 point, $3,500 closing costs  vs.  15-year fixed at "
       "5.75%: $240,000, 1 point, $3,500 closing costs",
       false},
  };
  for (const Case& c : cases) {
    Chart chart = threeSeries(5);
    chart.title = c.title;
    std::optional<ChartReading> reading = readChart(svgChart(chart));
    ASSERT_TRUE(reading);
    if (c.whole) {
      EXPECT_EQ(reading->title, c.title);
      continue;
    }
    ASSERT_TRUE(reading->title.ends_with("...")) << reading->title;
    std::string start = reading->title.substr(0, reading->title.size() - 3);
    EXPECT_TRUE(c.title.starts_with(start)) << reading->title;
    EXPECT_GT(start.size(), c.title.size() / 2) << reading->title;
  }
}

}  // namespace
