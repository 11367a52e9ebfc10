#pragma once
// The configuration file "LENDAXIS.CFG" in the current directory: six lines of colour pairs
// (regular, help, menu letter, selection, title, prompt), then defaultPath, inputFileSpec and
// outputFileSpec, one to a line.

#include <string>

#include "console/colour.h"
#include "files/item_reader.h"
#include "state/program.h"

constexpr const char* CONFIGURATION_FILE = "LENDAXIS.CFG";

// The nine lines of the file for these settings, CR LF each, then 1A.
std::string configurationBytes(const ColourScheme& colours, const DirectorySettings& settings);

// Reads the file into the colours and the three settings, item by item; an item that cannot be
// read (no file, an early end, a number beyond 16 bits) keeps its value and sets
// configReadFailed. Nothing is shown.
void readConfiguration(Program& program, const std::string& path = CONFIGURATION_FILE);

// The items of an open file into the colours and settings, as readConfiguration reads them.
void readConfigurationItems(Program& program, ItemReader& reader);

// True when the file's items (the colours read as singles) all match the settings in memory.
bool configurationMatches(const Program& program, ItemReader& reader);

// Start-up after a failed configuration read: the first-run scheme, configReadFailed back to 0.
// Nothing is shown.
void applyFirstRunScheme(Program& program);

// Start-up: readConfiguration, then, when it failed, the first-run scheme for every colour role
// (the settings read stay) with configReadFailed back at 0.
void loadConfigurationAtStartUp(Program& program);

// The exit command, after Y: compares the file with the colours and settings in memory and
// rewrites it (replacing the old one only once the new one is complete) when they differ, when
// it is missing, or when it cannot be read to its end. A file that cannot be opened, or a
// failed write, prints "Error code is " and the number below the screen and ends the program.
void saveConfigurationAtExit(Program& program, const std::string& path = CONFIGURATION_FILE);
