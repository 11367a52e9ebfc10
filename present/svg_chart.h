#pragma once
// A line chart of dollars by year as one self-contained SVG file of 800 x 500 pixels: a title
// line (shortened with "..." where its estimated width would pass the chart's), a legend, years
// along the bottom, dollars up the side with rounded ticks ($50,000, $100,000, ...), one polyline a
// series, and perhaps a vertical marker at one year. No script, no external font or image, so any
// browser or image viewer shows it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChartSeries {
  std::string name;         // in the legend
  std::string_view colour;  // an SVG colour, e.g. "#1f5fa8"
  bool dashed = false;
  std::vector<float> dollars;  // element i at year i, from year 0
  // Where the series is told apart without colour: its own dashes ("8 4"); empty for the
  // common dash of `dashed`. The line is drawn from firstYear on.
  std::string_view dashes = {};
  std::size_t firstYear = 0;
};

struct ChartMarker {
  int year = 0;
  std::string label;
};

// Markers are dashed lines across the plot at their years; their labels stand in a key under the
// axis, a row each (two columns when there are more than three), where no label meets a line,
// another label or a marker.
struct Chart {
  std::string title;
  std::vector<ChartSeries> series;
  std::optional<ChartMarker> marker;
  // Further markers, after the first in the key (the stretches of a ranking, a horizon).
  std::vector<ChartMarker> stretchMarkers;
};

constexpr int CHART_WIDTH = 800;
constexpr int CHART_HEIGHT = 500;

// The axes: years lastYear wide from 0, dollars from low to high in steps of tick; the plot ends
// at `bottom` pixels from the top, higher where the markers' key takes rows under it.
struct ChartScale {
  int lastYear = 1;
  int yearStep = 1;
  double low = 0;
  double high = 1;
  double tick = 1;
  double bottom = 440;
};

// Axes that hold every value of every series, the dollar range widened to whole ticks (0
// always included) and the tick a 1, 2, 2.5 or 5 times a power of ten, at least one dollar. A
// value below zero by less than a cent, or than half a pixel of the range, counts as zero.
ChartScale chartScale(const Chart& chart);

struct ChartPoint {
  double x = 0;
  double y = 0;
};
// Where a value stands on the chart, in pixels from the top left.
ChartPoint chartPoint(const ChartScale& scale, double year, double dollars);

// The text cut to at most `most` characters (UTF-8 sequences kept whole), "..." marking a cut.
std::string fittedText(std::string_view text, std::size_t most);
// The text whole if its estimated width in `fontPixels` sans-serif fits `pixels`, else cut where
// it and "..." fit: the estimate taken on the wide side of the common faces.
std::string textFittedTo(std::string_view text, double pixels, double fontPixels);
// The estimated width of the text in `fontPixels` sans-serif, on the wide side.
double estimatedWidth(std::string_view text, double fontPixels);

// The SVG text. Titles and names may hold any bytes: what is not printable UTF-8 shows as
// U+FFFD.
std::string svgChart(const Chart& chart);

// What a chart set in a page needs to be read out: an id unique in the page, and a description
// of what it shows; its title is the chart's.
struct ChartLabels {
  std::string_view id;
  std::string description;
};
// The <svg> element alone, for a page; with labels it is an image titled and described by them.
std::string svgChartElement(const Chart& chart, const ChartLabels* labels = nullptr);

// Text for XML and HTML: markup characters as entities; controls, U+FFFE, U+FFFF (which XML
// does not allow) and non-UTF-8 bytes as U+FFFD.
void appendXmlText(std::string& out, std::string_view text);
