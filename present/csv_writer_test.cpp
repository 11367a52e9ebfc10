/*
 * Builds records through the CSV functions and compares the exact bytes, separators and line ends
 * included. The helper makes a record of text fields alone; the second test keeps one CsvRecord
 * for two records in a row and does so in both precisions.
 */
#include "present/csv_writer.h"

#include <gtest/gtest.h>

namespace {

std::string record(std::initializer_list<std::string_view> fields) {
  std::string out;
  CsvRecord csv{out};
  for (std::string_view field : fields) csvText(csv, field);
  endCsvRecord(csv);
  return out;
}

// Field texts and their RFC 4180 form (section 2, rules 5 to 7).
TEST(CsvWriter, FieldsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(record({"year", "plan_file"}), "year,plan_file\r\n");
  EXPECT_EQ(record({"FIXED30.INP"}), "FIXED30.INP\r\n");
  EXPECT_EQ(record({"30 YEARS, FIXED"}), "\"30 YEARS, FIXED\"\r\n");
  EXPECT_EQ(record({"the \"best\" offer"}), "\"the \"\"best\"\" offer\"\r\n");
  EXPECT_EQ(record({"two\r\nlines", "a\nb"}), "\"two\r\nlines\",\"a\nb\"\r\n");
  // An empty first field adds no bytes but still counts as written, so "x" gets its comma; the
  // last comma belongs to the empty third field.
  EXPECT_EQ(record({"", "x", ""}), ",x,\r\n");
}

TEST(CsvWriter, NumbersInTheRecordsPrecisionAndRecordsInARow) {
  for (Precision precision : {Precision::Readable, Precision::Exact}) {
    std::string out;
    CsvRecord csv{out, true, precision};
    csvInteger(csv, 1);
    csvMoney(csv, 877.5716f);
    csvNumber(csv, -0.25f);
    endCsvRecord(csv);
    // endCsvRecord has set `empty` again, so this field opens the second record without a comma.
    csvInteger(csv, 2);
    csvMoney(csv, 1e7f);
    csvNumber(csv, 1e7f);
    endCsvRecord(csv);
    EXPECT_EQ(out, precision == Precision::Exact ? "1,877.5716,-0.25\r\n2,1e+07,1e+07\r\n"
                                                 : "1,877.57,-0.25\r\n2,10000000,10000000\r\n");
  }
}

}  // namespace
