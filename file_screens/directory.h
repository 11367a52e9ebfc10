#pragma once
// The default drive and path, the two file specifications, and the listings of files.

#include <string>
#include <string_view>

#include "state/program.h"

// True when `name` matches the wildcard pattern: "*" any run of characters, "?" any one;
// letters match without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// Clears the screen, shows "Directory for . . . " with the path and the file spec, then the
// listing of path + file spec and a blank line, stopping at each screenful (Q or ESC there ends
// the listing). False when the listing failed; the error message has then been shown and
// waited for.
bool listFiles(Program& program, const std::string& path, const std::string& spec);

// The listing alone, of a combined name whose last part may hold wildcards (an empty last part
// lists all files): the directory, the matching names several to a line with "<DIR>" after
// directories, and the free space. False after the error message when it failed.
bool showListing(Program& program, const std::string& pathAndSpec);

// The prompts that change inputFileSpec and outputFileSpec; both end on a cleared screen with
// its top margin.
void inputSpecPrompt(Program& program);
void outputSpecPrompt(Program& program);

// The prompt for defaultPath; it returns only with an empty path or one that ends in ":", "\"
// or "/" (the directory separator here).
void drivePathPrompt(Program& program);

// The D command: the three settings, and the keys that change them and list files.
void directoryScreen(Program& program);
