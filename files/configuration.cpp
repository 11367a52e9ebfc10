#include "files/configuration.h"

#include <cerrno>
#include <optional>
#include <variant>

#include "analysis/item_reader.h"
#include "console/colour_schemes.h"
#include "engine/number_text.h"
#include "files/error_words.h"
#include "files/file_opening.h"
#include "files/program_end.h"
#include "files/text_file.h"
#include "help/messages.h"

namespace {

// "Error code is " and the number as a printed item, then the program ends on that error.
[[noreturn]] void endWithErrorCode(Program& program, std::int16_t errorNumber) {
  printLine(program.console,
            std::string(message::CONFIGURATION_ERROR_CODE) + plainText(errorNumber) + " ");
  endProgramOnError(program, errorNumber);
}

// The nine lines of the file, in order: the colour pair of each role, then the three settings.
using Setting = std::string DirectorySettings::*;
using ConfigurationLine = std::variant<ColourRole, Setting>;
constexpr ConfigurationLine CONFIGURATION_LINES[] = {
    ColourRole::Regular,
    ColourRole::Help,
    ColourRole::MenuLetter,
    ColourRole::Selection,
    ColourRole::Title,
    ColourRole::Prompt,
    &DirectorySettings::defaultPath,
    &DirectorySettings::inputFileSpec,
    &DirectorySettings::outputFileSpec,
};

// Calls onPair with the colour pair, or onText with the setting, of each line in turn.
template <typename Colours, typename Settings, typename OnPair, typename OnText>
void forEachLine(Colours& colours, Settings& settings, OnPair onPair, OnText onText) {
  for (const ConfigurationLine& line : CONFIGURATION_LINES) {
    if (const ColourRole* role = std::get_if<ColourRole>(&line)) {
      onPair(colours[*role]);
    } else {
      onText(settings.*std::get<Setting>(line));
    }
  }
}

}  // namespace

std::string configurationBytes(const ColourScheme& colours, const DirectorySettings& settings) {
  std::string file;
  forEachLine(
      colours, settings,
      [&](const ColourPair& pair) {
        PrintLine line;
        printNumber(line, pair.foreground);
        printZone(line);
        printNumber(line, pair.background);
        appendFileLine(file, line.text);
      },
      [&](const std::string& text) { appendFileLine(file, text); });
  endTextFile(file);
  return file;
}

bool readConfigurationItems(std::string_view fileBytes, ColourScheme& colours,
                            DirectorySettings& settings) {
  ItemReader reader = itemReaderFor(fileBytes);
  bool complete = true;
  forEachLine(
      colours, settings,
      [&](ColourPair& pair) {
        for (std::int16_t* number : {&pair.foreground, &pair.background}) {
          if (std::optional<std::int16_t> read = readIntegerItem(reader)) {
            *number = *read;
          } else {
            complete = false;
          }
        }
      },
      [&](std::string& text) {
        if (std::optional<std::string> read = readTextItem(reader)) {
          text = *read;
        } else {
          complete = false;
        }
      });
  return complete;
}

bool configurationMatches(std::string_view fileBytes, const ColourScheme& colours,
                          const DirectorySettings& settings) {
  ItemReader reader = itemReaderFor(fileBytes);
  bool same = true;
  forEachLine(
      colours, settings,
      [&](const ColourPair& pair) {
        for (std::int16_t number : {pair.foreground, pair.background}) {
          std::optional<float> read = readSingleItem(reader);
          same = same && read && *read == static_cast<float>(number);
        }
      },
      [&](const std::string& text) {
        std::optional<std::string> read = readTextItem(reader);
        same = same && read && *read == text;
      });
  return same && reader.fault == ItemFault::None;
}

void readConfiguration(Program& program, const std::string& path) {
  bool& failed = program.errors.configReadFailed;
  failed = false;
  std::string bytes;
  if (readFileBytes(program.fileSystem, path, bytes) != 0 ||
      !readConfigurationItems(bytes, program.console.scheme, program.directories)) {
    failed = true;
  }
  program.configurationAtStart = {program.console.scheme, program.directories};
}

void applyFirstRunScheme(Program& program) {
  program.console.scheme = firstRunScheme();
  program.configurationAtStart.colours = program.console.scheme;
  program.errors.configReadFailed = false;
  // The device takes the new colours at once; nothing is printed.
  refreshColours(program.console);
}

void loadConfigurationAtStartUp(Program& program) {
  readConfiguration(program);
  if (program.errors.configReadFailed) applyFirstRunScheme(program);
}

void saveConfigurationAtExit(Program& program, const std::string& path) {
  std::string bytes;
  int error = readFileBytes(program.fileSystem, path, bytes);
  if (error != 0 && error != ENOENT) endWithErrorCode(program, errorNumberForHost(error));
  ColourScheme colours = program.console.scheme;
  DirectorySettings settings = program.directories;
  if (error == 0) {
    // The file as it stands now (another program may have written it since the start), with
    // each colour pair and setting this run changed; an item that cannot be read takes this
    // run's value.
    readConfigurationItems(bytes, colours, settings);
    const ConfigurationAtStart& start = program.configurationAtStart;
    for (const ConfigurationLine& line : CONFIGURATION_LINES) {
      if (const ColourRole* role = std::get_if<ColourRole>(&line)) {
        const ColourPair& now = program.console.scheme[*role];
        if (now != start.colours[*role]) colours[*role] = now;
      } else {
        Setting setting = std::get<Setting>(line);
        const std::string& now = program.directories.*setting;
        if (now != start.directories.*setting) settings.*setting = now;
      }
    }
    // A file that cannot be read to its end is rewritten too, so that it mends at this exit.
    if (configurationMatches(bytes, colours, settings)) return;
  }
  error = replaceFile(program.fileSystem, path, configurationBytes(colours, settings));
  if (error != 0) endWithErrorCode(program, errorNumberForHost(error));
}
