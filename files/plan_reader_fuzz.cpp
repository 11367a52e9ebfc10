// Feeds arbitrary bytes to the item reader, the plan file reader and the configuration reader:
// none may crash, hang, or read past its items.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/configuration.h"
#include "files/item_reader.h"
#include "files/plan_file.h"
#include "state/program.h"

namespace {

// A console that shows nothing and answers every key wait at once.
class SilentDevice : public ConsoleDevice {
 public:
  void setColours(int, int) override {}
  void clear() override {}
  void write(std::string_view) override {}
  std::string pollKey() override { return ""; }
  std::string waitKey() override { return "x"; }
  void suspend() override {}
  void resume() override {}
  void restore() override {}
};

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
    if (reader.position > reader.bytes.size()) std::abort();
    if (!read && reader.position == reader.bytes.size()) return;  // past the end
    if (++reads > bytes.size() + 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readAllItems(bytes);

  SilentDevice device;
  Console console{device};
  Program program{console};
  ItemReader planItems = itemReaderFor(bytes);
  bool loaded = loadPlanItems(program, planItems);
  if (loaded != (planItems.fault == ItemFault::None)) std::abort();

  readConfigurationItems(bytes, program.console.scheme, program.directories);
  configurationMatches(bytes, program.console.scheme, program.directories);
  return 0;
}
