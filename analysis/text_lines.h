#pragma once
// The lines of the program's text files, built in memory: each ends in CR LF, and the byte 1A
// follows the last one.

#include <string>
#include <string_view>

// Appends one line and its CR LF to a file built in memory.
void appendFileLine(std::string& file, std::string_view line);
// Appends the end-of-file byte after the last line.
void endTextFile(std::string& file);
