/*
 * Walks the text once, gathering characters into a field, fields into a record and records into
 * the result, and gives up with nullopt at the first breach of the form.
 */
#include "testing/csv_reader.h"

std::optional<CsvRecords> parseCsv(std::string_view text) {
  CsvRecords records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          // Two quotes inside a quoted field stand for one: "a""b" gives a"b.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += text[i];
      }
    } else {
      while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') return std::nullopt;
        field += text[i++];
      }
    }
    if (i < text.size() && text[i] == ',') {
      record.push_back(field);
      field.clear();
      ++i;
      continue;
    }
    // This also refuses text after a closing quote, as in "a"x, since only a comma or CR LF may
    // follow a field.
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    record.push_back(field);
    field.clear();
    if (!records.empty() && record.size() != records.front().size()) return std::nullopt;
    records.push_back(record);
    record.clear();
    i += 2;
  }
  return records;
}
