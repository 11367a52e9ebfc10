#pragma once
// The colour options screen of the main menu's O command.

struct Program;

// Shows the current colours of every role and changes them by key until Q: a capital role letter
// steps that role's foreground, its small letter the background (15 steps to 0), and 1 to 3 pick
// a ready-made scheme. Every change redraws the screen at once in the new colours.
void colourOptions(Program& program);
