// Feeds arbitrary bytes to the item reader, the plan file readers and the configuration reader:
// none may crash, hang or read past its items, the readers of parts of a plan file must agree
// with the whole reading, and what is read must come back the same through the file writers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/item_reader.h"
#include "analysis/plan_contents.h"
#include "console/colour.h"
#include "file_screens/plan_file.h"
#include "files/configuration.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

// Every read that succeeds takes at least one byte, so the items run out within size + 1 reads.
void readAllItems(std::string_view bytes) {
  ItemReader reader = itemReaderFor(bytes);
  std::size_t reads = 0;
  for (;;) {
    bool read = false;
    switch (reads % 3) {
      case 0:
        read = readTextItem(reader).has_value();
        break;
      case 1:
        read = readSingleItem(reader).has_value();
        break;
      default:
        read = readIntegerItem(reader).has_value();
        break;
    }
    check(reader.position <= reader.bytes.size());
    if (!read && reader.position == reader.bytes.size()) return;  // past the end
    check(++reads <= bytes.size() + 1);
  }
}

bool sameHeader(const PlanFileHeader& a, const PlanFileHeader& b) {
  return a.planTitle == b.planTitle && a.loanYears == b.loanYears && a.stopYear == b.stopYear &&
         a.principal == b.principal;
}

bool sameLine(const PlanYearLine& a, const PlanYearLine& b) {
  return a.directCosts == b.directCosts && a.inflationRate == b.inflationRate &&
         a.interestRate == b.interestRate && a.originationPoints == b.originationPoints &&
         a.refinancePoints == b.refinancePoints && a.taxBracket == b.taxBracket;
}

// The plan file of a stored reading, which must read back and write again byte for byte.
void checkRoundTrip(const PlanContents& contents) {
  LoanPlan plan;
  storePlanContents(plan, contents);
  std::string written = planFileBytes(plan);
  PlanReading<PlanContents> again = readPlanContents(written);
  check(!again.refusal);
  LoanPlan reloaded;
  storePlanContents(reloaded, again.fields);
  check(planFileBytes(reloaded) == written);
}

// The parts of the file the comparison reads, against the whole reading.
void checkPartialReadings(std::string_view bytes, const PlanReading<PlanContents>& whole) {
  int offsetYear = static_cast<int>(bytes.size() % (MAX_LOAN_YEARS + 1));
  PlanReading<PlanContents> remaining = readRemainingYears(bytes, offsetYear);
  check(remaining.fields.yearLines <= MAX_LOAN_YEARS - offsetYear);
  PlanReading<PlanTitleAndLength> chosen = readPlanTitleAndLength(bytes);
  if (whole.refusal) return;

  check(!remaining.refusal);
  check(sameHeader(remaining.fields.header, whole.fields.header));
  for (int i = 1; i <= remaining.fields.yearLines; ++i) {
    check(sameLine(remaining.fields.years[static_cast<std::size_t>(i)],
                   whole.fields.years[static_cast<std::size_t>(offsetYear + i)]));
  }
  // The length is read as a whole number, which a single of the whole reading may exceed.
  if (chosen.refusal) {
    check(*chosen.refusal == PlanRefusal::NumberTooLarge);
    return;
  }
  check(chosen.fields.planTitle == whole.fields.header.planTitle);
  check(chosen.fields.loanYears == std::nearbyint(whole.fields.header.loanYears));
}

// A text the configuration file carries unchanged: read back to the end of its line, whole.
bool carriedUnchanged(const std::string& text) {
  if (!text.empty() && (text.front() == ' ' || text.front() == '"')) return false;
  return text.find_first_of(",\r\n\x1A") == std::string::npos;
}

void checkConfiguration(std::string_view bytes) {
  ColourScheme colours;
  DirectorySettings settings;
  readConfigurationItems(bytes, colours, settings);
  configurationMatches(bytes, colours, settings);
  if (!carriedUnchanged(settings.defaultPath) || !carriedUnchanged(settings.inputFileSpec) ||
      !carriedUnchanged(settings.outputFileSpec)) {
    return;
  }
  std::string written = configurationBytes(colours, settings);
  check(configurationMatches(written, colours, settings));
  ColourScheme readColours;
  DirectorySettings readSettings;
  check(readConfigurationItems(written, readColours, readSettings));
  check(readColours == colours && readSettings == settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readAllItems(bytes);

  PlanReading<PlanContents> whole = readPlanContents(bytes);
  checkPartialReadings(bytes, whole);
  if (!whole.refusal) checkRoundTrip(whole.fields);

  checkConfiguration(bytes);
  return 0;
}
