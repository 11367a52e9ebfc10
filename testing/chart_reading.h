#pragma once
// An SVG chart read back as a viewer would read it: its lines of points, and the axes recovered
// from the tick labels printed on them, so that a test can say which dollars and years each
// point shows without the program's own mapping.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/xml_reader.h"

struct ChartReading {
  struct Point {
    double x = 0;
    double y = 0;
  };
  XmlElement svg;
  std::string title;
  std::vector<std::string> legend;
  std::vector<std::vector<Point>> lines;  // each polyline's points, in document order
  // The axes as their labels state them: pixel = origin + slope * value.
  double yearOrigin = 0, yearSlope = 0;
  double dollarOrigin = 0, dollarSlope = 0;
  std::vector<double> dollarTicks;  // the values the labels print, "$50,000" as 50000
  std::optional<double> markerX;    // the vertical marker line, when there is one
  std::string markerLabel;
  // Every marker in document order: its line's x and its label's place and text.
  struct Marker {
    double x = 0;
    Point label;
    std::string text;
  };
  std::vector<Marker> markers;

  double pixelX(double year) const { return yearOrigin + yearSlope * year; }
  double pixelY(double dollars) const { return dollarOrigin + dollarSlope * dollars; }
};

// Fails the calling test (and gives nullopt) when the text is not XML, or when the tick labels
// do not lie on straight axes.
std::optional<ChartReading> readChart(std::string_view svgText);
