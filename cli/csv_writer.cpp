/*
 * Appends CSV cells to the caller's string. Each cell writes the comma before itself unless the
 * record is still empty, and endCsvRecord sets that flag again for the next one.
 */
#include "cli/csv_writer.h"

#include "cli/shortest_float.h"

namespace {

void separate(CsvRecord& record) {
  if (!record.empty) record.out += ',';
  record.empty = false;
}

}  // namespace

void csvText(CsvRecord& record, std::string_view text) {
  separate(record);
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    record.out += text;
    return;
  }
  // Quotes inside are doubled: a"b becomes "a""b".
  record.out += '"';
  for (char c : text) {
    if (c == '"') record.out += '"';
    record.out += c;
  }
  record.out += '"';
}

void csvNumber(CsvRecord& record, float value) {
  separate(record);
  appendShortestText(record.out, value);
}

void csvInteger(CsvRecord& record, int value) {
  separate(record);
  record.out += std::to_string(value);
}

void endCsvRecord(CsvRecord& record) {
  record.out += "\r\n";
  record.empty = true;
}
