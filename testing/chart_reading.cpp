/*
 * Reads an SVG chart in one walk over its elements, gathering texts, polylines, markers, tick
 * lines and tick labels by element name and class. Labels and tick lines are then paired by
 * position, so both must come in the same order in the document, and fitAxis turns each set of
 * pairs into an origin and a slope. Text that does not parse, or ticks that fit no straight line,
 * fail the test and give nullopt.
 */
#include "testing/chart_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// std::stod throws when the text does not begin with a number, and ignores whatever follows one.
double number(const std::string& text) {
  return std::stod(text);
}

// "$1,250,000" or "-$2,500" as dollars.
double dollarsOf(std::string label) {
  // Only digits and the minus sign survive, so "-$2,500" becomes "-2500". A decimal point would be
  // dropped too, so labels must be in whole dollars.
  std::string digits;
  for (char c : label) {
    if (c == '-' || (c >= '0' && c <= '9')) digits += c;
  }
  return number(digits);
}

// Compares whole words of the class list, so an element of class "year-tick" does not count as
// "year".
bool hasClass(const XmlElement& element, std::string_view name) {
  std::istringstream classes(element.attribute("class"));
  std::string word;
  while (classes >> word) {
    if (word == name) return true;
  }
  return false;
}

struct Tick {
  double value;
  double pixel;
};

// The straight line through the first and last tick; every tick must lie on it.
bool fitAxis(const std::vector<Tick>& ticks, double& origin, double& slope) {
  // One tick fixes no slope.
  if (ticks.size() < 2) return false;
  const Tick& first = ticks.front();
  const Tick& last = ticks.back();
  // Ticks of 0 at pixel 300 and 50000 at pixel 250 give slope -0.001 and origin 300. The first and
  // last values must differ, as their difference is the divisor.
  slope = (last.pixel - first.pixel) / (last.value - first.value);
  origin = first.pixel - slope * first.value;
  for (const Tick& tick : ticks) {
    // A tenth of a pixel leaves room for coordinates rounded when the chart was written.
    if (std::abs(origin + slope * tick.value - tick.pixel) > 0.1) return false;
  }
  return true;
}

}  // namespace

std::optional<ChartReading> readChart(std::string_view svgText) {
  std::optional<XmlElement> svg = parseXml(svgText);
  if (!svg) {
    ADD_FAILURE() << "not well-formed XML:\n" << svgText;
    return std::nullopt;
  }
  ChartReading chart;
  chart.svg = *svg;
  std::vector<double> gridPixels, yearPixels, years;
  for (const XmlElement* element : chart.svg.descendants()) {
    if (element->name == "text" && hasClass(*element, "title")) chart.title = element->text;
    if (element->name == "text" && hasClass(*element, "legend")) {
      chart.legend.push_back(element->text);
    }
    if (element->name == "text" && hasClass(*element, "dollars")) {
      chart.dollarTicks.push_back(dollarsOf(element->text));
    }
    if (element->name == "text" && hasClass(*element, "year"))
      years.push_back(number(element->text));
    if (element->name == "line" && hasClass(*element, "grid")) {
      gridPixels.push_back(number(element->attribute("y1")));
    }
    if (element->name == "line" && hasClass(*element, "year-tick")) {
      yearPixels.push_back(number(element->attribute("x1")));
    }
    if (element->name == "line" && hasClass(*element, "marker")) {
      // With several markers, markerX and markerLabel end up holding the last one, while markers
      // keeps them all.
      chart.markerX = number(element->attribute("x1"));
      // The label's place and text stay empty until a marker text arrives, which fills the latest
      // marker. That is why each line must precede its label.
      chart.markers.push_back({*chart.markerX, {}, {}});
    }
    if (element->name == "text" && hasClass(*element, "marker")) {
      chart.markerLabel = element->text;
      if (chart.markers.empty()) {
        ADD_FAILURE() << "a marker's label before its line";
      } else {
        chart.markers.back().label = {number(element->attribute("x")),
                                      number(element->attribute("y"))};
        chart.markers.back().text = element->text;
      }
    }
    if (element->name == "polyline") {
      std::vector<ChartReading::Point> points;
      // Blanks separate the points and a comma splits each, so "10,20 30,40" gives two points.
      std::istringstream pairs(element->attribute("points"));
      std::string pair;
      while (pairs >> pair) {
        std::size_t comma = pair.find(',');
        points.push_back({number(pair.substr(0, comma)), number(pair.substr(comma + 1))});
      }
      chart.lines.push_back(points);
    }
  }
  std::vector<Tick> dollarTicks, yearTicks;
  // A mismatch fails the test without ending the reading, so the loops below stop at the shorter
  // list.
  EXPECT_EQ(gridPixels.size(), chart.dollarTicks.size());
  EXPECT_EQ(yearPixels.size(), years.size());
  for (std::size_t i = 0; i < std::min(gridPixels.size(), chart.dollarTicks.size()); ++i) {
    dollarTicks.push_back({chart.dollarTicks[i], gridPixels[i]});
  }
  for (std::size_t i = 0; i < std::min(yearPixels.size(), years.size()); ++i) {
    yearTicks.push_back({years[i], yearPixels[i]});
  }
  if (!fitAxis(dollarTicks, chart.dollarOrigin, chart.dollarSlope) ||
      !fitAxis(yearTicks, chart.yearOrigin, chart.yearSlope)) {
    ADD_FAILURE() << "the tick labels do not lie on straight axes";
    return std::nullopt;
  }
  return chart;
}
