#pragma once
// A figure of a result as the catalogues give it, before any format writes it: its kind, and its
// value in the form the result holds it.

#include <optional>
#include <string>
#include <utility>

enum class FigureKind {
  Money,    // dollars, a stored single
  Percent,  // a rate computed in double; absent where it cannot be found
  Years,    // a plan's length, a stored single
  Count,    // a whole number: a year, a rank
  Text,     // a name or title
  Label,    // an offer's "OFFER A"; a text table has room for its letters alone
  YesNo,    // true or false, in `count`
};

// How a text table and a page show dollars.
enum class MoneyShown { Cents, WholeDollars };

struct FigureValue {
  float single = 0;            // Money, Years
  std::optional<double> real;  // Percent
  long count = 0;              // Count
  std::string text;            // Text, Label
  bool none = false;           // no value: an empty CSV field, a JSON null
};

inline FigureValue noFigure() {
  FigureValue figure;
  figure.none = true;
  return figure;
}
inline FigureValue singleFigure(float value) {
  FigureValue figure;
  figure.single = value;
  return figure;
}
inline FigureValue rateFigure(std::optional<double> value) {
  FigureValue figure;
  figure.real = value;
  return figure;
}
inline FigureValue countFigure(long value) {
  FigureValue figure;
  figure.count = value;
  return figure;
}
inline FigureValue textFigure(std::string value) {
  FigureValue figure;
  figure.text = std::move(value);
  return figure;
}
