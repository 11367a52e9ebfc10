#pragma once
// Comma-separated records read as RFC 4180 writes them (and cli/csv_writer.* writes them): fields
// between commas, a field in double quotes may hold commas, line ends and doubled double quotes;
// records end in CR LF or LF alone. A file's end byte and a last line end are not a record, nor
// is a blank line; a UTF-8 byte order mark at the start, which spreadsheets write before their
// "CSV UTF-8", is skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRow = std::vector<std::string>;

struct CsvRecord {
  std::size_t line;  // the file's line it begins on, the first 1
  CsvRow fields;
};

// The records; nullopt for a quoted field that does not end.
std::optional<std::vector<CsvRecord>> readCsvRecords(std::string_view text);
