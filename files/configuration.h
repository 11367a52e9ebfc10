#pragma once
// The configuration file "LENDAXIS.CFG" in the current directory: six lines of colour pairs
// (regular, help, menu letter, selection, title, prompt), then defaultPath, inputFileSpec and
// outputFileSpec, one to a line.

#include <string>
#include <string_view>

#include "console/colour.h"
#include "state/program.h"

constexpr const char* CONFIGURATION_FILE = "LENDAXIS.CFG";

// The nine lines of the file for these settings, CR LF each, then 1A.
std::string configurationBytes(const ColourScheme& colours, const DirectorySettings& settings);

// Reads the file into the colours and the three settings, item by item; an item that cannot be
// read (no file, an early end, a number beyond 16 bits) keeps its value and sets
// configReadFailed. Nothing is shown.
void readConfiguration(Program& program, const std::string& path = CONFIGURATION_FILE);

// The items of the file's bytes into the colours and the settings, as readConfiguration reads
// them; an item that cannot be read keeps its value. False when any could not be read.
bool readConfigurationItems(std::string_view fileBytes, ColourScheme& colours,
                            DirectorySettings& settings);

// True when the file's items (the colours read as singles) can all be read and all match the
// colours and settings given.
bool configurationMatches(std::string_view fileBytes, const ColourScheme& colours,
                          const DirectorySettings& settings);

// Start-up after a failed configuration read: the first-run scheme, configReadFailed cleared.
// Nothing is shown.
void applyFirstRunScheme(Program& program);

// Start-up: readConfiguration, then, when it failed, the first-run scheme for every colour role
// (the settings read stay) with configReadFailed cleared.
void loadConfigurationAtStartUp(Program& program);

// The exit command, after Y: the file as it now stands, with each colour pair and setting this
// run changed since readConfiguration (program.configurationAtStart) put in, so that a second
// program's changes are kept; rewrites the file (replacing the old one only once the new one is
// complete) when that differs from it, when it is missing, or when it cannot be read to its end. A
// file that cannot be opened, or a failed write, prints "Error code is " and the number below the
// screen and ends the program.
void saveConfigurationAtExit(Program& program, const std::string& path = CONFIGURATION_FILE);
