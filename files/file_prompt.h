#pragma once
// The pieces shared by the file name prompts of the load, save, output and plan choice screens.

#include <string>

#include "console/console.h"

// What a file name answer asks for, compared as a whole and exactly: "" lists the files, "Q" or
// "q" quits, "*" changes the file specification; anything else is a file name.
enum class NameAnswer { List, Quit, ChangeSpec, Name };
NameAnswer classifyNameAnswer(const std::string& answer);

// " FILENAME (or Q or *) --->  " in the role in force, the answer typed in Selection, then
// Regular.
std::string readFileNameAnswer(Console& console);

// " (To change input file spec, enter *)." in Prompt with the "*" in MenuLetter.
void inputSpecChangeLine(Console& console);
