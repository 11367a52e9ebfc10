/*
 * Sends one figure to the CSV or JSON function that fits its kind. Both functions deal with a
 * missing value first; after that the kind alone decides which member of FigureValue is read, so
 * the kind must match the way the value was made.
 */
#include "present/figure_fields.h"

void csvFigure(CsvRecord& record, FigureKind kind, const FigureValue& value) {
  if (value.none || (kind == FigureKind::Percent && !value.real)) {
    // The empty text still goes through the separator, so the fields after a missing figure keep
    // their columns.
    csvText(record, "");
    return;
  }
  switch (kind) {
    case FigureKind::Money:
      csvMoney(record, value.single);
      break;
    case FigureKind::Percent:
      csvDouble(record, *value.real);
      break;
    case FigureKind::Years:
      csvNumber(record, value.single);
      break;
    case FigureKind::Count:
      csvInteger(record, static_cast<int>(value.count));
      break;
    case FigureKind::YesNo:
      csvText(record, value.count != 0 ? "true" : "false");
      break;
    case FigureKind::Text:
    case FigureKind::Label:
      csvText(record, value.text);
  }
}

void jsonFigure(JsonWriter& json, FigureKind kind, const FigureValue& value) {
  if (value.none || (kind == FigureKind::Percent && !value.real)) {
    jsonNull(json);
    return;
  }
  switch (kind) {
    case FigureKind::Money:
      jsonMoney(json, value.single);
      break;
    case FigureKind::Percent:
      // A Percent without a rate has already returned as null above, so the optional holds a value
      // here.
      jsonDouble(json, *value.real);
      break;
    case FigureKind::Years:
      jsonNumber(json, value.single);
      break;
    case FigureKind::Count:
      jsonInteger(json, value.count);
      break;
    case FigureKind::YesNo:
      jsonBoolean(json, value.count != 0);
      break;
    case FigureKind::Text:
    case FigureKind::Label:
      jsonString(json, value.text);
  }
}
