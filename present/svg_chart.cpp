#include "present/svg_chart.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "present/money_text.h"
#include "text/utf8_text.h"

namespace {

// The plot area inside the margins that hold the title, legend, labels and ticks.
constexpr double PLOT_LEFT = 100;
constexpr double PLOT_RIGHT = 770;
constexpr double PLOT_TOP = 100;
constexpr double LEGEND_TOP = 50;
constexpr double LEGEND_ROW = 15;
constexpr std::size_t LEGEND_ROWS = 3;  // above the plot
constexpr double PLOT_BOTTOM = 440;

// Ticks no closer than this many per axis.
constexpr int MOST_DOLLAR_TICKS = 8;
constexpr int MOST_YEAR_TICKS = 12;
// The width the title line may take, a margin left at either side.
constexpr double TITLE_WIDTH = 780;
constexpr std::size_t MOST_LEGEND_CHARACTERS = 90;

// "%.1f": to_chars with a precision rounds the exact binary value as printf does.
void appendPixel(std::string& out, double pixel) {
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, pixel, std::chars_format::fixed, 1).ptr);
}

// A pixel in a transform's arguments: whole where it is whole ("265"), else to a tenth.
void appendPixelText(std::string& out, double pixel) {
  if (pixel == std::floor(pixel)) {
    out += std::to_string(static_cast<long>(pixel));
  } else {
    appendPixel(out, pixel);
  }
}

// The markers' key under the axis: its columns, and its rows, a marker each.
struct MarkerKey {
  std::size_t columns = 1;
  std::size_t rows = 0;
};
constexpr double KEY_ROW = 16;
constexpr double KEY_FONT = 13;

MarkerKey markerKey(std::size_t markers) {
  MarkerKey key;
  key.columns = markers <= 3 ? 1 : markers <= 8 ? 2 : 3;
  key.rows = (markers + key.columns - 1) / key.columns;
  return key;
}

std::size_t markerCount(const Chart& chart) {
  return chart.stretchMarkers.size() + (chart.marker ? 1 : 0);
}

// A byte of ASCII that is written as it is.
bool isPlainAscii(unsigned char c) {
  return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
}

// U+FFFE and U+FFFF, the characters of valid UTF-8 beside the controls that XML 1.0 does not
// allow (a surrogate is no UTF-8).
bool isNotXmlCharacter(std::string_view character) {
  return character == "\xEF\xBF\xBE" || character == "\xEF\xBF\xBF";
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // A run of plain ASCII at once.
    std::size_t plain = i;
    while (plain < text.size() && isPlainAscii(static_cast<unsigned char>(text[plain]))) ++plain;
    if (plain > i) {
      out.append(text.substr(i, plain - i));
      i = plain;
      continue;
    }
    auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = utf8SequenceLength(text, i);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c < 0x20 || c == 0x7F || length == 0) {
      out += REPLACEMENT_CHARACTER;
    } else if (isNotXmlCharacter(text.substr(i, length))) {
      out += REPLACEMENT_CHARACTER;
      i += length;
      continue;
    } else {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    ++i;
  }
}

std::string fittedText(std::string_view text, std::size_t most) {
  std::size_t end = 0;
  std::size_t characters = 0;
  while (end < text.size() && characters < most) {
    end += std::max<std::size_t>(utf8SequenceLength(text, end), 1);
    ++characters;
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "...";
}

namespace {

// A character's width in the title's bold 16-pixel sans-serif, taken on the wide side of the
// common faces, so that the estimate does not fall short.
double titlePixels(std::string_view character) {
  if (character.size() != 1) return 14;  // beyond ASCII: as a wide letter
  char c = character[0];
  if (std::string_view("MWmw@%").find(c) != std::string_view::npos) return 14.5;
  if (std::string_view(" .,:;'!|ijlI()[]-").find(c) != std::string_view::npos) return 5.5;
  if (c >= 'A' && c <= 'Z') return 12;
  return 9.5;
}

// The title whole if its estimated width fits the line, else cut where it and "..." fit.
std::string fittedTitle(std::string_view title) {
  return textFittedTo(title, TITLE_WIDTH, 16);
}

}  // namespace

std::string textFittedTo(std::string_view text, double pixels, double fontPixels) {
  // The widths are those of 16-pixel bold type, scaled.
  double scale = fontPixels / 16;
  double ellipsis = 3 * 5.5 * scale;
  double width = 0;
  std::size_t cut = 0;  // where the ellipsis still fits after
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, i), 1);
    width += titlePixels(text.substr(i, length)) * scale;
    if (width > pixels) return std::string(text.substr(0, cut)) + "...";
    i += length;
    if (width + ellipsis <= pixels) cut = i;
  }
  return std::string(text);
}

double estimatedWidth(std::string_view text, double fontPixels) {
  double width = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, i), 1);
    width += titlePixels(text.substr(i, length)) * fontPixels / 16;
    i += length;
  }
  return width;
}

namespace {

double niceTick(double range) {
  double rough = std::max(range / MOST_DOLLAR_TICKS, 1.0);
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

void appendLine(std::string& out, ChartPoint from, ChartPoint to, std::string_view attributes) {
  out += "<line x1=\"";
  appendPixel(out, from.x);
  out += "\" y1=\"";
  appendPixel(out, from.y);
  out += "\" x2=\"";
  appendPixel(out, to.x);
  out += "\" y2=\"";
  appendPixel(out, to.y);
  out += "\" ";
  out += attributes;
  out += "/>\n";
}

void appendText(std::string& out, ChartPoint at, std::string_view attributes,
                std::string_view text) {
  out += "<text x=\"";
  appendPixel(out, at.x);
  out += "\" y=\"";
  appendPixel(out, at.y);
  out += "\" ";
  out += attributes;
  out += ">";
  appendXmlText(out, text);
  out += "</text>\n";
}

void appendAxes(std::string& out, const ChartScale& scale) {
  int dollarTicks = static_cast<int>(std::lround((scale.high - scale.low) / scale.tick));
  for (int i = 0; i <= dollarTicks; ++i) {
    double dollars = scale.low + i * scale.tick;
    ChartPoint left = chartPoint(scale, 0, dollars);
    appendLine(
        out, left, {PLOT_RIGHT, left.y},
        dollars == 0 ? "class=\"grid\" stroke=\"#777777\"" : "class=\"grid\" stroke=\"#dddddd\"");
    appendText(out, {PLOT_LEFT - 8, left.y + 4}, "class=\"dollars\" text-anchor=\"end\"",
               wholeDollars(static_cast<float>(dollars)));
  }
  for (int year = 0; year <= scale.lastYear; year += scale.yearStep) {
    ChartPoint bottom = chartPoint(scale, year, scale.low);
    appendLine(out, bottom, {bottom.x, bottom.y + 5}, "class=\"year-tick\" stroke=\"#777777\"");
    appendText(out, {bottom.x, bottom.y + 20}, "class=\"year\" text-anchor=\"middle\"",
               std::to_string(year));
  }
  appendLine(out, {PLOT_LEFT, PLOT_TOP}, {PLOT_LEFT, scale.bottom}, "stroke=\"#777777\"");
  appendLine(out, {PLOT_LEFT, scale.bottom}, {PLOT_RIGHT, scale.bottom}, "stroke=\"#777777\"");
  appendText(out, {(PLOT_LEFT + PLOT_RIGHT) / 2, scale.bottom + 45},
             "text-anchor=\"middle\" font-size=\"14\"", "Year");
  // The axis's name stands turned beside the ticks' labels where they leave room for it, else
  // above them.
  double widest = 0;
  for (int i = 0; i <= dollarTicks; ++i) {
    widest = std::max(
        widest, estimatedWidth(wholeDollars(static_cast<float>(scale.low + i * scale.tick)), 12));
  }
  // The turned name takes x from 17 to 33; the labels end at PLOT_LEFT - 8.
  if (widest > PLOT_LEFT - 8 - 33.5) {
    appendText(out, {PLOT_LEFT - 8, PLOT_TOP - 14}, "text-anchor=\"end\" font-size=\"14\"",
               "Dollars");
    return;
  }
  double middle = (PLOT_TOP + scale.bottom) / 2;
  std::string turned = "text-anchor=\"middle\" font-size=\"14\" transform=\"rotate(-90 25 ";
  appendPixelText(turned, middle - 5);
  turned += ")\"";
  appendText(out, {25, middle}, turned, "Dollars");
}

// One row a series under the title: a piece of its line, then its name. More series than the
// rows above the plot hold are set in columns, filled row by row, their names shortened to fit.
void appendLegend(std::string& out, const Chart& chart) {
  std::size_t count = chart.series.size();
  std::size_t columns = (count + LEGEND_ROWS - 1) / LEGEND_ROWS;
  if (columns == 0) columns = 1;
  double columnWidth = (PLOT_RIGHT - PLOT_LEFT) / double(columns);
  std::size_t characters =
      columns == 1 ? MOST_LEGEND_CHARACTERS : static_cast<std::size_t>((columnWidth - 40) / 7);
  for (std::size_t k = 0; k < count; ++k) {
    const ChartSeries& series = chart.series[k];
    double x = PLOT_LEFT + columnWidth * double(k % columns);
    std::size_t row = k / columns;
    double y = LEGEND_TOP + LEGEND_ROW * double(row);
    std::string stroke = "stroke=\"" + std::string(series.colour) + "\" stroke-width=\"3\"";
    if (!series.dashes.empty()) {
      stroke += " stroke-dasharray=\"" + std::string(series.dashes) + "\"";
    } else if (series.dashed) {
      stroke += " stroke-dasharray=\"8 4\"";
    }
    appendLine(out, {x, y}, {x + 30, y}, stroke);
    appendText(out, {x + 36, y + 4}, "class=\"legend\" font-size=\"12\"",
               fittedText(series.name, characters));
  }
}

void appendSeries(std::string& out, const ChartScale& scale, const ChartSeries& series) {
  out += "<polyline class=\"series\" fill=\"none\" stroke=\"";
  out += series.colour;
  out += "\" stroke-width=\"2.5\"";
  if (!series.dashes.empty()) {
    out += " stroke-dasharray=\"";
    out += series.dashes;
    out += "\"";
  } else if (series.dashed) {
    out += " stroke-dasharray=\"8 4\"";
  }
  out += " points=\"";
  for (std::size_t year = series.firstYear; year < series.dollars.size(); ++year) {
    double dollars = series.dollars[year];
    // Below an axis that starts at $0 only a value too small to show (chartScale).
    if (scale.low == 0) dollars = std::max(dollars, 0.0);
    ChartPoint point = chartPoint(scale, double(year), dollars);
    if (year > series.firstYear) out += ' ';
    appendPixel(out, point.x);
    out += ',';
    appendPixel(out, point.y);
  }
  out += "\"/>\n";
}

// A vertical line at the marker's year, and its label in the key: the `place`-th entry, filled
// row by row, a piece of dashed line before it.
void appendMarker(std::string& out, const ChartScale& scale, const ChartMarker& marker,
                  std::size_t place, const MarkerKey& key) {
  ChartPoint bottom = chartPoint(scale, marker.year, scale.low);
  constexpr std::string_view DASHED =
      "stroke=\"#333333\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"";
  appendLine(out, {bottom.x, PLOT_TOP}, bottom, "class=\"marker\" " + std::string(DASHED));
  double columnWidth = (PLOT_RIGHT - PLOT_LEFT) / double(key.columns);
  double x = PLOT_LEFT + columnWidth * double(place % key.columns);
  std::size_t row = place / key.columns;  // filled row by row
  double y = scale.bottom + 64 + KEY_ROW * double(row);
  appendLine(out, {x, y - 4}, {x + 20, y - 4}, "class=\"key\" " + std::string(DASHED));
  // Room to spare at the column's end, for a face wider than the estimate.
  appendText(out, {x + 26, y}, "class=\"marker\" text-anchor=\"start\" font-size=\"13\"",
             textFittedTo(marker.label, columnWidth - 26 - 16, KEY_FONT));
}

}  // namespace

ChartScale chartScale(const Chart& chart) {
  ChartScale scale;
  double low = 0;
  double high = 0;
  std::size_t years = 0;
  for (const ChartSeries& series : chart.series) {
    years = std::max(years, series.dollars.size());
    for (float dollars : series.dollars) {
      low = std::min(low, double(dollars));
      high = std::max(high, double(dollars));
    }
  }
  scale.lastYear = std::max(static_cast<int>(years) - 1, 1);
  for (int step : {1, 2, 5, 10, 20}) {
    scale.yearStep = step;
    if (scale.lastYear / step <= MOST_YEAR_TICKS) break;
  }
  // A last balance of -$0.15 is the rounding of a paid-off loan, not a debt: a value less than half
  // a pixel below zero (and at least a cent) leaves the axis at $0 and is drawn there.
  std::size_t keyRows = markerKey(markerCount(chart)).rows;
  scale.bottom = keyRows == 0 ? PLOT_BOTTOM : PLOT_BOTTOM - 8 - KEY_ROW * double(keyRows);
  if (-low < std::max(0.01, (high - low) / (scale.bottom - PLOT_TOP) / 2)) low = 0;
  scale.tick = niceTick(high - low);
  scale.low = std::floor(low / scale.tick) * scale.tick;
  scale.high = std::max(std::ceil(high / scale.tick) * scale.tick, scale.low + scale.tick);
  return scale;
}

ChartPoint chartPoint(const ChartScale& scale, double year, double dollars) {
  return {
      PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) * year / scale.lastYear,
      scale.bottom - (scale.bottom - PLOT_TOP) * (dollars - scale.low) / (scale.high - scale.low)};
}

std::string svgChart(const Chart& chart) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svgChartElement(chart);
}

std::string svgChartElement(const Chart& chart, const ChartLabels* labels) {
  ChartScale scale = chartScale(chart);
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" ";
  if (!labels) {
    out += "viewBox=\"0 0 800 500\" font-family=\"sans-serif\" font-size=\"12\">\n";
  } else {
    // In a page the page's style sets the type; the first <title> child names the image.
    out += "viewBox=\"0 0 800 500\" role=\"img\" aria-describedby=\"";
    out += labels->id;
    out += "\">\n<title>";
    appendXmlText(out, chart.title);
    out += "</title>\n<desc id=\"";
    out += labels->id;
    out += "\">";
    appendXmlText(out, labels->description);
    out += "</desc>\n";
  }
  out += "<rect width=\"800\" height=\"500\" fill=\"#ffffff\"/>\n";
  appendText(out, {CHART_WIDTH / 2.0, 30},
             "class=\"title\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\"",
             fittedTitle(chart.title));
  appendLegend(out, chart);
  appendAxes(out, scale);
  for (const ChartSeries& series : chart.series) appendSeries(out, scale, series);
  MarkerKey key = markerKey(markerCount(chart));
  std::size_t place = 0;
  if (chart.marker) appendMarker(out, scale, *chart.marker, place++, key);
  for (const ChartMarker& marker : chart.stretchMarkers) {
    appendMarker(out, scale, marker, place++, key);
  }
  out += "</svg>\n";
  return out;
}
