/*
 * Splits CSV text into records in one pass over its characters, with two states: inside a quoted
 * field and outside it. Fields gather in one record until a line end moves it to the result.
 */
#include "cli/csv_records.h"

std::optional<std::vector<CsvRecord>> readCsvRecords(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  std::vector<CsvRecord> records;
  CsvRecord record{1, {}};
  std::size_t line = 1;
  std::string field;
  bool quoted = false;
  bool rowStarted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // A CR LF pair counts as one line, at its LF, so later records keep their right line
      // numbers.
      if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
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
    // The end byte stops reading only outside quotes; inside them it is data.
    if (c == '\x1A') break;
    if (!rowStarted) record.line = line;
    if (c == '"') {
      quoted = true;
      rowStarted = true;
    } else if (c == ',') {
      record.fields.push_back(std::move(field));
      field.clear();
      rowStarted = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      // A blank line has neither, but a line holding just "" has started a row and gives one empty
      // field.
      if (rowStarted || !field.empty()) {
        record.fields.push_back(std::move(field));
        records.push_back({record.line, std::move(record.fields)});
      }
      field.clear();
      record.fields.clear();
      rowStarted = false;
    } else {
      field += c;
      rowStarted = true;
    }
  }
  if (quoted) return std::nullopt;
  if (rowStarted || !field.empty()) {
    record.fields.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  return records;
}
