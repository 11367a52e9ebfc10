#pragma once
// The three ready-made colour schemes of the colour options screen. Scheme 1 is also the scheme
// of a run whose configuration could not be read.

#include "console/colour.h"

constexpr int READY_MADE_SCHEME_COUNT = 3;

// Scheme 1 normal monochrome, 2 monochrome with inverse video, 3 the default colour selection;
// `number` is 1..3.
ColourScheme readyMadeScheme(int number);

// Every role 14 on 0 (ready-made scheme 1).
ColourScheme firstRunScheme();
