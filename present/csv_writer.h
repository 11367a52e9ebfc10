#pragma once
// Comma-separated values as RFC 4180 writes them: fields separated by commas, each record ended
// by CR LF, a field that holds a comma, a double quote or a line end put between double quotes
// with its own double quotes doubled.

#include <string>
#include <string_view>

#include "present/shortest_float.h"

// One record being appended to `out`.
struct CsvRecord {
  std::string& out;
  bool empty = true;  // no field written yet
  Precision precision = Precision::Readable;
};

// A text cell; one that begins with "=", "+", "-", "@", a tab or a CR, which a spreadsheet would
// take as a formula, with an apostrophe before it.
void csvText(CsvRecord& record, std::string_view text);
// A rate or factor, and dollars, in the record's precision (present/shortest_float.h).
void csvNumber(CsvRecord& record, float value);
void csvMoney(CsvRecord& record, float value);
void csvInteger(CsvRecord& record, int value);
// A rate computed in double, its shortest form reading back to the same double.
void csvDouble(CsvRecord& record, double value);
// Ends the record with CR LF.
void endCsvRecord(CsvRecord& record);
