/*
 * Runs a loop that draws the screen, waits for one key and changes the console's scheme, until Q.
 * The scheme in the program's console is the only state: the drawing code names roles, not
 * colours, so a change shows at the next pass. One table of roles serves both sides, giving the
 * screen its key lines and telling the key handler which pair of colours a letter steps.
 */
#include "settings/colour_options.h"

#include <cctype>
#include <string_view>

#include "console/colour_schemes.h"
#include "state/program.h"

namespace {

// The roles in the order of the screen, each with the capital of its two letters.
struct RoleKey {
  char capital;
  ColourRole role;
  std::string_view text;
};
// The keys that colourOptions waits for are written out separately, so a new role needs both its
// letters there too. stepRoleColour takes the first match, so no two roles may share a capital.
constexpr RoleKey ROLE_KEYS[] = {
    {'R', ColourRole::Regular, " to change regular screen color"},
    {'H', ColourRole::Help, " to change the color of help text"},
    {'M', ColourRole::MenuLetter, " to change menu letter choice color"},
    {'S', ColourRole::Selection, " to change user selection color (such as file names)"},
    {'T', ColourRole::Title, " to change titles and headers for output"},
    {'P', ColourRole::Prompt, " to change the prompt color"},
};

// A label in Regular and a sample in the role it shows.
void printSample(Console& console, std::string_view label, ColourRole role,
                 std::string_view sample) {
  // The empty last piece ends the list on Regular, so that the sample's role is not the last one
  // the line names.
  printLinePieces(console,
                  {{ColourRole::Regular, label}, {role, sample}, {ColourRole::Regular, ""}});
}

void printChoice(Console& console, std::string_view key, std::string_view text) {
  printLinePieces(console, {{ColourRole::Regular, "             "},
                            {ColourRole::MenuLetter, key},
                            {ColourRole::Regular, text}});
}

void drawColourOptions(Console& console) {
  // The role is chosen again on each draw, before the clear, because the key just handled may have
  // changed Regular's own colours.
  selectRole(console, ColourRole::Regular);
  clearScreen(console);
  printLine(console, " The following are examples of current color selections:");
  printLine(console);
  printSample(console, " Help     ", ColourRole::Help,
              "Your `tax bracket' is the percentage that you would be taxed on . . .");
  printSample(console, " Select   ", ColourRole::Selection,
              "B:\\LOANS\\OUR-LOAN.INP    Our 30 year loan from 1st National");
  printSample(console, " Title    ", ColourRole::Title, "YEAR TAX BRKT  INFL  LOAN %   SOY POINTS");
  printSample(console, " Prompt   ", ColourRole::Prompt, "Hit any key to continue . . . ");
  printLine(console);
  printLine(console,
            " By repeatedly typing these letters, you will cycle through all color choices.");
  printLine(console,
            " Hit the capital letter to change foreground color, lowercase for background.");
  printLine(console);
  for (const RoleKey& key : ROLE_KEYS) {
    // A named variable, because the string_view below points at it and needs it alive until the
    // line is printed. The cast matters because tolower is undefined for a negative char.
    const char small = static_cast<char>(std::tolower(static_cast<unsigned char>(key.capital)));
    printLinePieces(console, {{ColourRole::Regular, " "},
                              {ColourRole::MenuLetter, std::string_view(&key.capital, 1)},
                              {ColourRole::Regular, " or "},
                              {ColourRole::MenuLetter, std::string_view(&small, 1)},
                              {ColourRole::Regular, key.text}});
  }
  printLine(console);
  printLine(console, " or else hit:");
  printChoice(console, "1", " for normal monochrome,");
  printChoice(console, "2", " for monochrome with inverse video, or");
  printChoice(console, "3", " to choose a default color selection to get you started.");
  printChoice(console, "Q", " to Quit to the Main Menu.");
}

// One step through the palette: 0, 1, ..., 15, 0, ...
void stepColour(std::int16_t& colour) {
  // The range holds only for a value that starts within 0 to 15: 15 becomes 16 and then 0, while a
  // value already past 16 would go on rising.
  ++colour;
  if (colour == 16) colour = 0;
}

// The capital letter steps the foreground, the small letter the background.
void stepRoleColour(ColourScheme& scheme, char letter) {
  // Both cases of a letter find the same table row; comparing the original letter with the capital
  // afterwards tells which half to step. So 'r' finds the row of 'R', differs from it, and steps
  // the background.
  const char capital = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const RoleKey& key : ROLE_KEYS) {
    if (key.capital != capital) continue;
    ColourPair& pair = scheme[key.role];
    stepColour(letter == capital ? pair.foreground : pair.background);
    return;
  }
}

}  // namespace

void colourOptions(Program& program) {
  for (;;) {
    // Drawing at the top of the loop puts every change on the screen before the next key is read,
    // and lets Q leave without another draw.
    drawColourOptions(program.console);
    // A small letter steps the background, so the case is kept.
    const char key = waitForExactKeyIn(program.console, "RrHhMmSsTtPp123Qq");
    if (key == 'Q' || key == 'q') return;
    if (key >= '1' && key <= '3') {
      // The digit's value is the scheme's number: '2' - '0' is 2. The whole scheme is replaced, so
      // steps made earlier on this screen are lost.
      program.console.scheme = readyMadeScheme(key - '0');
    } else {
      stepRoleColour(program.console.scheme, key);
    }
  }
}
