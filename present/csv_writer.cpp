#include "present/csv_writer.h"

#include <charconv>

#include "present/shortest_float.h"

namespace {

void separate(CsvRecord& record) {
  if (!record.empty) record.out += ',';
  record.empty = false;
}

}  // namespace

void csvText(CsvRecord& record, std::string_view text) {
  separate(record);
  // A spreadsheet takes a cell that begins so as a formula (=HYPERLINK(...) a live link): the
  // apostrophe before it makes it text, and the spreadsheet does not show it.
  std::string_view guard =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
          ? "'"
          : "";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    record.out += guard;
    record.out += text;
    return;
  }
  record.out += '"';
  record.out += guard;
  for (char c : text) {
    if (c == '"') record.out += '"';
    record.out += c;
  }
  record.out += '"';
}

void csvNumber(CsvRecord& record, float value) {
  separate(record);
  appendDecimalText(record.out, value, record.precision);
}

void csvMoney(CsvRecord& record, float value) {
  separate(record);
  appendMoneyText(record.out, value, record.precision);
}

void csvDouble(CsvRecord& record, double value) {
  separate(record);
  appendDecimalText(record.out, value, record.precision);
}

void csvInteger(CsvRecord& record, int value) {
  separate(record);
  char digits[16];
  record.out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void endCsvRecord(CsvRecord& record) {
  record.out += "\r\n";
  record.empty = true;
}
