#include "files/configuration.h"

#include <cerrno>

#include "console/colour_schemes.h"
#include "engine/number_text.h"
#include "files/error_trap.h"
#include "files/item_reader.h"
#include "files/text_file.h"
#include "help/messages.h"

namespace {

// "Error code is " and the number as a printed item, then the program ends on that error.
[[noreturn]] void endWithErrorCode(Program& program, std::int16_t errorNumber) {
  printLine(program.console,
            std::string(message::CONFIGURATION_ERROR_CODE) + plainText(errorNumber) + " ");
  endProgramOnError(program, errorNumber);
}

}  // namespace

bool configurationMatches(const Program& program, ItemReader& reader) {
  bool same = true;
  for (const ColourPair& pair : program.console.scheme.pairs) {
    for (std::int16_t number : {pair.foreground, pair.background}) {
      std::optional<float> read = readSingleItem(reader);
      same = same && read && *read == static_cast<float>(number);
    }
  }
  const DirectorySettings& settings = program.directories;
  for (const std::string* text :
       {&settings.defaultPath, &settings.inputFileSpec, &settings.outputFileSpec}) {
    std::optional<std::string> read = readTextItem(reader);
    same = same && read && *read == *text;
  }
  return same && reader.fault == ItemFault::None;
}

std::string configurationBytes(const ColourScheme& colours, const DirectorySettings& settings) {
  std::string file;
  for (const ColourPair& pair : colours.pairs) {
    PrintLine line;
    printNumber(line, pair.foreground);
    printZone(line);
    printNumber(line, pair.background);
    appendFileLine(file, line.text);
  }
  appendFileLine(file, settings.defaultPath);
  appendFileLine(file, settings.inputFileSpec);
  appendFileLine(file, settings.outputFileSpec);
  endTextFile(file);
  return file;
}

void readConfiguration(Program& program, const std::string& path) {
  std::int16_t& failed = program.errors.configReadFailed;
  failed = 0;
  std::string bytes;
  if (readFileBytes(path, bytes) != 0) {
    failed = 1;
    return;
  }
  ItemReader reader = itemReaderFor(bytes);
  readConfigurationItems(program, reader);
}

void readConfigurationItems(Program& program, ItemReader& reader) {
  std::int16_t& failed = program.errors.configReadFailed;
  for (ColourPair& pair : program.console.scheme.pairs) {
    for (std::int16_t* number : {&pair.foreground, &pair.background}) {
      if (std::optional<std::int16_t> read = readIntegerItem(reader)) {
        *number = *read;
      } else {
        failed = 1;
      }
    }
  }
  DirectorySettings& settings = program.directories;
  for (std::string* text :
       {&settings.defaultPath, &settings.inputFileSpec, &settings.outputFileSpec}) {
    if (std::optional<std::string> read = readTextItem(reader)) {
      *text = *read;
    } else {
      failed = 1;
    }
  }
}

void applyFirstRunScheme(Program& program) {
  program.console.scheme = firstRunScheme();
  program.errors.configReadFailed = 0;
  // The device takes the new colours at once; nothing is printed.
  refreshColours(program.console);
}

void loadConfigurationAtStartUp(Program& program) {
  readConfiguration(program);
  if (program.errors.configReadFailed != 0) applyFirstRunScheme(program);
}

void saveConfigurationAtExit(Program& program, const std::string& path) {
  std::string bytes;
  int error = readFileBytes(path, bytes);
  if (error != 0 && error != ENOENT) endWithErrorCode(program, errorNumberForHost(error));
  if (error == 0) {
    // A file that cannot be read to its end is rewritten too, so that it mends at this exit.
    ItemReader reader = itemReaderFor(bytes);
    if (configurationMatches(program, reader)) return;
  }
  error = replaceFile(path, configurationBytes(program.console.scheme, program.directories));
  if (error != 0) endWithErrorCode(program, errorNumberForHost(error));
}
