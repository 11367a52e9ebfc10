/*
 * Turns the bytes of a plan file into header and year-line values, and a LoanPlan back into such
 * bytes. Each public reading function makes one ItemReader and takes items from it strictly in
 * file order, so the order of the calls is the file format. An item without a value becomes 0 or
 * an empty title and reading goes on; the reader keeps the fault, which planRefusal turns into the
 * result's refusal at the end. Storing is a separate step, so a caller can look at the refusal
 * before its plan changes.
 */
#include "analysis/plan_contents.h"

#include <algorithm>

#include "analysis/text_lines.h"
#include "engine/number_text.h"

namespace {

void appendItems(std::string& file, std::initializer_list<float> values) {
  PrintLine line;
  for (const float* value = values.begin(); value != values.end(); ++value) {
    if (value != values.begin()) printZone(line);
    printNumber(line, *value);
  }
  appendFileLine(file, line.text);
}

// The 0 only fills the field; the fault kept in the reader tells a missing item from a real 0.
float single(ItemReader& reader) {
  return readSingleItem(reader).value_or(0.0f);
}

// Counts items, not lines: six items spread over two lines still make one year. The order must
// match the list in planFileBytes.
PlanYearLine readYearLine(ItemReader& reader) {
  PlanYearLine line;
  line.directCosts = single(reader);
  line.inflationRate = single(reader);
  line.interestRate = single(reader);
  line.originationPoints = single(reader);
  line.refinancePoints = single(reader);
  line.taxBracket = single(reader);
  return line;
}

// Reads year lines one after the other. Most lines of a plan file repeat the line before byte
// for byte, and such a line reads as the one before did: when the bytes that line took ended with
// a line feed, its reading looked at none beyond them, and the fault it may have recorded is
// already recorded. So the values are taken over and the bytes passed over.
class YearLineReader {
 public:
  explicit YearLineReader(ItemReader& reader) : reader_(reader) {}

  PlanYearLine next() {
    std::string_view bytes = reader_.bytes;
    const std::size_t start = reader_.position;
    // The length test comes first because it guards the two index steps after it: with length_ at
    // 0, start may be 0 too. With a line of 23 bytes and start at 63, bytes 63 to 85 are compared
    // with 40 to 62.
    if (length_ > 0 && bytes[start - 1] == '\n' && bytes.size() - start >= length_ &&
        bytes.compare(start, length_, bytes.substr(start - length_, length_)) == 0) {
      // previous_ and length_ stay as they are, since the bytes passed over equal those they
      // describe.
      reader_.position += length_;
      return previous_;
    }
    previous_ = readYearLine(reader_);
    length_ = reader_.position - start;
    return previous_;
  }

 private:
  ItemReader& reader_;
  std::size_t length_ = 0;  // of the line before, which ends where the next begins; 0 at first
  PlanYearLine previous_;
};

// The caller sets yearLines first; at its initial 0 nothing would be read. Index 0 of years stays
// unused.
void readYearLines(YearLineReader& lines, PlanContents& contents) {
  for (int y = 1; y <= contents.yearLines; ++y) {
    contents.years[static_cast<std::size_t>(y)] = lines.next();
  }
}

}  // namespace

PlanReading<PlanContents> readPlanContents(std::string_view fileBytes) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanContents contents;
  contents.header = readPlanHeader(reader);
  contents.yearLines = MAX_LOAN_YEARS;
  YearLineReader lines(reader);
  readYearLines(lines, contents);
  return {contents, planRefusal(reader)};
}

PlanReading<PlanContents> readRemainingYears(std::string_view fileBytes, int offsetYear) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanContents contents;
  contents.header = readPlanHeader(reader);
  auto remainingYears = static_cast<float>(double(contents.header.loanYears) - offsetYear);
  // The second bound is the number of lines left after the offset: loanYears 70 with offsetYear 5
  // gives 65, which yearRows cuts to 60 and this to 55. An offset past the loan's end gives no
  // lines.
  contents.yearLines = std::min(yearRows(remainingYears), MAX_LOAN_YEARS - offsetYear);
  YearLineReader lines(reader);
  // Dropped lines are still read as numbers, so a fault in one of them refuses the file.
  for (int y = 1; y <= offsetYear; ++y) lines.next();
  readYearLines(lines, contents);
  return {contents, planRefusal(reader)};
}

PlanReading<PlanTitleAndLength> readPlanTitleAndLength(std::string_view fileBytes) {
  ItemReader reader = itemReaderFor(fileBytes);
  PlanTitleAndLength fields;
  fields.planTitle = readTextItem(reader).value_or("");
  // Read as an integer item, so 40000 is refused here, while readPlanHeader takes the same item as
  // a single.
  fields.loanYears = readIntegerItem(reader).value_or(0);
  return {fields, planRefusal(reader)};
}

PlanFileHeader readPlanHeader(ItemReader& reader) {
  PlanFileHeader header;
  header.planTitle = readTextItem(reader).value_or("");
  header.loanYears = single(reader);
  header.stopYear = readIntegerItem(reader).value_or(0);
  header.principal = single(reader);
  return header;
}

std::optional<PlanRefusal> planRefusal(const ItemReader& reader) {
  switch (reader.fault) {
    case ItemFault::None:
      return std::nullopt;
    case ItemFault::PastEnd:
      return PlanRefusal::EndedEarly;
    case ItemFault::OutOfRange:
      return PlanRefusal::NumberTooLarge;
  }
  // Any other fault value still refuses the file instead of passing as a full reading.
  return PlanRefusal::EndedEarly;
}

int yearRows(float years) {
  // Written as a negation so that NaN also gives 0. The upper bound is tested before the cast,
  // which is undefined for values an int cannot hold; 30.9 gives 30.
  if (!(years >= 1)) return 0;
  if (years >= MAX_LOAN_YEARS) return MAX_LOAN_YEARS;
  return static_cast<int>(years);
}

void storePlanHeader(LoanPlan& plan, const PlanFileHeader& header) {
  plan.planTitle = header.planTitle;
  plan.loanYears = header.loanYears;
  plan.stopYear = header.stopYear;
  plan.principal() = header.principal;
}

void storePlanContents(LoanPlan& plan, const PlanContents& contents, StoredValues stored) {
  storePlanHeader(plan, contents.header);
  bool all = stored == StoredValues::All;
  for (int y = 1; y <= contents.yearLines; ++y) {
    auto year = static_cast<std::size_t>(y);
    const PlanYearLine& line = contents.years[year];
    plan.directCosts[year] = line.directCosts;
    if (all) plan.inflationRate[year] = line.inflationRate;
    plan.interestRate[year] = line.interestRate;
    plan.originationPoints[year] = line.originationPoints;
    plan.refinancePoints[year] = line.refinancePoints;
    if (all) plan.taxBracket[year] = line.taxBracket;
  }
}

void appendPlanHeader(std::string& file, const LoanPlan& plan) {
  std::string title = plan.planTitle;
  std::replace(title.begin(), title.end(), '"', '\'');
  appendFileLine(file, "\"" + title + "\"");

  PrintLine header;
  printNumber(header, plan.loanYears);
  printZone(header);
  printNumber(header, plan.stopYear);
  printZone(header);
  printNumber(header, plan.principal());
  appendFileLine(file, header.text);
}

std::string planFileBytes(const LoanPlan& plan) {
  std::string file;
  appendPlanHeader(file, plan);

  // All the lines are written whatever loanYears is, because readPlanContents asks for every one
  // of them.
  for (int year = 1; year <= MAX_LOAN_YEARS; ++year) {
    auto y = static_cast<std::size_t>(year);
    appendItems(file, {plan.directCosts[y], plan.inflationRate[y], plan.interestRate[y],
                       plan.originationPoints[y], plan.refinancePoints[y], plan.taxBracket[y]});
  }
  endTextFile(file);
  return file;
}
