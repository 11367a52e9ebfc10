/*
 * Asks for a file name and sorts the answer into list, quit, change of file specification, or a
 * name.
 */
#include "files/file_prompt.h"

// Nothing is trimmed, so " q" with a leading blank counts as a file name.
NameAnswer classifyNameAnswer(const std::string& answer) {
  if (answer.empty()) return NameAnswer::List;
  if (answer == "Q" || answer == "q") return NameAnswer::Quit;
  if (answer == "*") return NameAnswer::ChangeSpec;
  return NameAnswer::Name;
}

std::string readFileNameAnswer(Console& console) {
  print(console, " FILENAME (or Q or *) --->  ");
  selectRole(console, ColourRole::Selection);
  std::string answer = readWholeLine(console);
  selectRole(console, ColourRole::Regular);
  return answer;
}

void inputSpecChangeLine(Console& console) {
  printLinePieces(console, {{ColourRole::Prompt, " (To change input file spec, enter "},
                            {ColourRole::MenuLetter, "*"},
                            {ColourRole::Prompt, ")."}});
}
