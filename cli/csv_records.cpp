/*
 * Splits CSV text into rows in one pass, `quoted` deciding whether a comma or line end is data or
 * structure.
 */
#include "cli/csv_records.h"

std::optional<std::vector<CsvRow>> readCsvRecords(std::string_view text) {
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  bool quoted = false;
  // Set by anything that makes a row, even a bare pair of quotes: that line gives a row with one
  // empty field, while a blank line gives none.
  bool rowStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    // The end byte stops the reading only outside quotes; inside them it is data.
    if (c == '\x1A') break;
    if (c == '"') {
      quoted = true;
      rowStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      rowStarted = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (rowStarted || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
      }
      field.clear();
      row.clear();
      rowStarted = false;
    } else {
      field += c;
      rowStarted = true;
    }
  }
  if (quoted) return std::nullopt;
  if (rowStarted || !field.empty()) {
    row.push_back(std::move(field));
    rows.push_back(std::move(row));
  }
  return rows;
}
