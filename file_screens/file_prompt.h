#pragma once
// The file name prompt of the load, save, output file and plan choice screens, and the question
// asked before an existing file is replaced.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

// One line of a prompt's heading, each piece in its role.
using PromptLine = std::vector<Piece>;

// " (To change input file spec, enter *)." in Prompt with the "*" in MenuLetter.
PromptLine inputSpecChangeLine();

// The file specification that ENTER lists with and "*" changes.
enum class FileSpec { Input, Output };

// What tells one file name prompt from another.
struct FileNamePrompt {
  std::vector<PromptLine> heading;  // the lines above the blank line
  std::string_view note;            // a Regular line below the blank line, or "" for none
  FileSpec spec;
  // After "*": a fresh screen with its top margin (true), or the heading straight away on the
  // one the file specification prompt left (false).
  bool freshScreenAfterSpecChange;
};

// What the caller's handling of a typed name leads to: the prompt ends, or it starts again on
// a fresh screen.
enum class AfterName { Done, AskAgain };
using NameHandler = std::function<AfterName(const std::string& name)>;

// The prompt loop: the heading, a blank line, the note, " FILENAME (or Q or *) --->  " and the
// answer typed in Selection, kept in `answer` exactly as typed. The answer is compared as a
// whole: "" lists the files of the file spec and asks again below the listing, "Q" or "q" ends the
// prompt, "*" changes the file spec; anything else is a name for `onName`. The prompt starts on a
// cleared screen with its top margin, and starts so again when `onName` asks again (and after
// "*" when freshScreenAfterSpecChange).
void askFileName(Program& program, const FileNamePrompt& prompt, std::string& answer,
                 const NameHandler& onName);

enum class OverwriteAnswer { Replace, Quit };

// When defaultPath + fileName opens for reading, asks below the screen whether to replace it
// and waits for Q or R; otherwise answers Replace at once, showing nothing.
OverwriteAnswer askOverwrite(Program& program, const std::string& fileName);
