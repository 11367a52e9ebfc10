#pragma once
// The distribution's headless browser, for the tests that look at a page as a reader's browser
// lays it out: its text after scripts ran, a screenshot, a printed PDF.

#include <string>

#include "testing/scratch_directory.h"

// The program's path as the shell finds it; "" when it is not on PATH.
std::string onPath(const std::string& program);

// The browser on PATH (chromium or chromium-browser); "" where there is none.
std::string browserPath();

// One run of the browser on `file` of the directory, in a window of the size given, with one
// action: "--dump-dom" (its standard output is the page after its scripts ran),
// "--screenshot=PATH" or "--print-to-pdf=PATH". A run that fails fails the calling test.
std::string runBrowser(const std::string& browser, const ScratchDirectory& directory,
                       const std::string& action, const std::string& file, int width = 1000,
                       int height = 1400);
