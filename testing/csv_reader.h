#pragma once
// A strict reader of RFC 4180 text, for tests of the program's CSV output: every record ends in
// CR LF, a quoted field doubles its quotes, and anything else (a bare LF, a stray quote, records
// of different lengths) is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

using CsvRecords = std::vector<std::vector<std::string>>;

std::optional<CsvRecords> parseCsv(std::string_view text);
