#include "console/console.h"

#include <optional>
#include <vector>

#include "analysis/answer_rules.h"
#include "console/console_messages.h"
#include "engine/number_text.h"
#include "text/display_text.h"

void selectRole(Console& console, ColourRole role) {
  console.role = role;
  refreshColours(console);
}

void refreshColours(Console& console) {
  const ColourPair& pair = console.scheme[console.role];
  console.device.setColours(pair.foreground, pair.background);
}

void clearScreen(Console& console) {
  console.device.clear();
  console.column = 0;
  console.rowsSinceKey = 0;
  console.cursorRow = 0;
  console.cursorRowBlank = console.scheme[console.role];
}

namespace {

// The cursor goes down a row (at a line end or a wrap), the screen scrolling at the bottom.
void endRow(Console& console) {
  ++console.rowsSinceKey;
  if (console.cursorRow < SCREEN_HEIGHT - 1) {
    ++console.cursorRow;
  } else {
    console.cursorRowBlank = console.scheme[console.role];
  }
}

// Thrown by a stop that Q or ESC ends; showPaged catches it.
struct DisplayEnded {};

void screenfulStop(Console& console) {
  std::string key;
  if (console.column > 0) {
    // A line begun on the bottom row leaves no room for the notice.
    key = waitKey(console);
  } else {
    const ColourPair& prompt = console.scheme[ColourRole::Prompt];
    console.device.setColours(prompt.foreground, prompt.background);
    console.device.showNotice(displayLine(console_message::SCREENFUL_STOP));
    key = waitKey(console);
    console.device.setColours(console.cursorRowBlank.foreground, console.cursorRowBlank.background);
    console.device.eraseNotice();
    refreshColours(console);
  }
  if (key == "Q" || key == "q" || key == std::string(1, keys::ESCAPE)) throw DisplayEnded{};
}

}  // namespace

bool showPaged(Console& console, const std::function<void()>& display) {
  if (console.stopAtScreenful) {
    display();
    return true;
  }
  struct Paging {
    Console& console;
    ~Paging() { console.stopAtScreenful = false; }
  } paging{console};
  console.stopAtScreenful = true;
  try {
    display();
  } catch (const DisplayEnded&) {
    return false;
  }
  return true;
}

void showPagedToKeyWait(Console& console, const std::function<void()>& display) {
  if (!showPaged(console, display)) keyWaitPrompt(console);
}

// Every text reaches the device here, so nothing typed or read from a file can send the
// terminal a control sequence. The bell and the editor's backspace go to the device directly.
void print(Console& console, std::string_view text) {
  // A line end within a text (a title, a name) is shown too: only printLine ends a line.
  std::string shown = displayLine(text, console.device.characterSet());
  console.device.write(shown);
  for (int i = displayColumns(shown, console.column, SCREEN_WIDTH); i > 0; --i) {
    // A character after a full row wraps to the next one.
    if (console.column > 0 && console.column % SCREEN_WIDTH == 0) endRow(console);
    ++console.column;
  }
}

void printLine(Console& console, std::string_view text) {
  if (console.stopAtScreenful && console.rowsSinceKey >= SCREEN_HEIGHT - 1) {
    screenfulStop(console);
  }
  print(console, text);
  console.device.write("\n");
  console.column = 0;
  endRow(console);
}

void printTopMargin(Console& console) {
  for (int i = 0; i < 3; ++i) printLine(console);
}

void printPieces(Console& console, std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) {
    selectRole(console, piece.role);
    print(console, piece.text);
  }
}

void printLinePieces(Console& console, std::initializer_list<Piece> pieces) {
  printPieces(console, pieces);
  printLine(console);
}

void printZone(Console& console) {
  // A line longer than the screen has wrapped: the zone rule reads the column on the screen.
  int onScreen = console.column == 0 ? 0 : (console.column - 1) % SCREEN_WIDTH + 1;
  if (std::optional<int> spaces = zoneSeparator(onScreen, SCREEN_WIDTH)) {
    print(console, std::string(static_cast<std::size_t>(*spaces), ' '));
  } else {
    printLine(console);
  }
}

void bellLine(Console& console) {
  console.device.write("\a");
  printLine(console);
}

std::string pollKey(Console& console) {
  std::string key = console.device.pollKey();
  if (!key.empty()) console.rowsSinceKey = 0;
  return key;
}

std::string waitKey(Console& console) {
  console.rowsSinceKey = 0;
  return console.device.waitKey();
}

namespace {

// The next key that is one character, NUL excepted (an extended key is two).
char waitSingleCharacterKey(Console& console) {
  for (;;) {
    std::string key = waitKey(console);
    if (key.size() == 1 && key[0] != '\0') return key[0];
  }
}

}  // namespace

char waitForExactKeyIn(Console& console, std::string_view accepted) {
  for (;;) {
    char key = waitSingleCharacterKey(console);
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

char waitForKeyIn(Console& console, std::string_view accepted) {
  for (;;) {
    char key = waitSingleCharacterKey(console);
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

namespace {

// The columns the first `count` characters of `clusters` take on the screen from `column`.
int echoColumns(const std::vector<ShownCluster>& clusters, std::size_t count, int column) {
  std::string shown;
  for (std::size_t i = 0; i < count; ++i) shown += clusters[i].shown;
  return displayColumns(shown, column, SCREEN_WIDTH);
}

// Brings the echo of a line from `echo` to `wanted` (both as the screen shows them, begun at
// `column`): the characters after their common beginning are erased, "\b \b" for each column
// they take (the blank a wide one left at a row's end too), and the rest of `wanted` is printed.
void updateEcho(Console& console, std::vector<ShownCluster>& echo, std::vector<ShownCluster> wanted,
                int column) {
  std::size_t same = 0;
  while (same < echo.size() && same < wanted.size() && echo[same].shown == wanted[same].shown) {
    ++same;
  }
  // A character of no columns stands in the cell of the one before it: that one is drawn again.
  while (same > 0 && same < echo.size() && echo[same].columns == 0) --same;
  int erased = echoColumns(echo, echo.size(), column) - echoColumns(echo, same, column);
  for (int i = 0; i < erased; ++i) {
    console.device.write("\b \b");
    if (console.column > 0) --console.column;
  }
  std::string added;
  for (std::size_t i = same; i < wanted.size(); ++i) added += wanted[i].shown;
  print(console, added);
  echo = std::move(wanted);
}

// Takes a typed byte into the line unless it would pass MAX_ANSWER_LENGTH. A UTF-8 character
// begun within the limit may take its remaining bytes past it; when it is complete and does not
// fit, it goes whole, so the limit never cuts a character.
void takeTypedByte(std::string& line, char c, CharacterSet characters) {
  std::size_t begunAt = wholeCharactersLength(line, characters);
  bool begun = begunAt < line.size();
  line.push_back(c);
  std::size_t whole = wholeCharactersLength(line, characters);
  bool fits = whole < line.size() ? whole < MAX_ANSWER_LENGTH : line.size() <= MAX_ANSWER_LENGTH;
  if (fits) return;
  bool completed =
      begun && whole == line.size() && utf8SequenceLength(line, begunAt) == line.size() - begunAt;
  line.resize(completed ? begunAt : line.size() - 1);
}

// Our own line editor: echo, Backspace, at most MAX_ANSWER_LENGTH bytes, ENTER ends. The echo is
// always what print shows of the line's whole characters (a UTF-8 character begun waits for the
// rest), so Backspace removes from the answer exactly the character it erases on the screen (a
// letter with its marks, an emoji with its modifiers, all its columns), and the finished answer
// looks as it will wherever it is printed. Bytes of a character that a later key cut off stay
// shown, as '?', after that key is erased: no byte of the line is ever unseen but those of the
// character being typed.
std::string readRawLine(Console& console) {
  CharacterSet characters = console.device.characterSet();
  std::string line;
  std::vector<ShownCluster> echo;
  const int echoColumn = console.column;
  std::size_t shownBytes = 0;  // the bytes of the line that have stood on the screen
  // Where the character being typed begins: after the bytes shown, at the line's end if none is.
  auto begunAt = [&] {
    return std::min(line.size(), std::max(wholeCharactersLength(line, characters), shownBytes));
  };
  for (;;) {
    std::string key = waitKey(console);
    if (key.size() != 1) continue;  // extended keys do not edit
    char c = key[0];
    unsigned char u = static_cast<unsigned char>(c);
    std::size_t whole = begunAt();
    // The characters the line shows once the one being typed, if any, is left out.
    auto shownLine = [&] {
      return shownClusters(std::string_view(line).substr(0, begunAt()), characters);
    };
    if (c == keys::ENTER || c == keys::LINE_FEED) {
      // A character begun and left unfinished past the limit is no part of the answer.
      if (line.size() > MAX_ANSWER_LENGTH) line.resize(whole);
      updateEcho(console, echo, shownClusters(line, characters), echoColumn);
      printLine(console);
      return line;
    }
    std::vector<ShownCluster> shown;
    if (c == keys::BACKSPACE || u == 127) {
      // A character begun goes first, unseen; otherwise the last one shown.
      if (whole < line.size()) {
        line.resize(whole);
      } else if (!echo.empty()) {
        line.resize(line.size() - echo.back().bytes);
      }
      shownBytes = line.size();
      shown = shownLine();
    } else if ((u >= 32 && u < 127) || u >= 128) {
      takeTypedByte(line, c, characters);
      shownBytes = std::min(shownBytes, line.size());
      shown = shownLine();
      // A character of no columns (a mark with no letter) cannot begin the answer: it would stand
      // on the prompt, where no Backspace can take it away. The line is then as the echo shows
      // it.
      if (!shown.empty() && shown.front().columns == 0) {
        line.resize(whole);
        shown = echo;
      }
      shownBytes = begunAt();
    } else {
      continue;
    }
    updateEcho(console, echo, std::move(shown), echoColumn);
  }
}

void redoFromStart(Console& console) {
  printLine(console, console_message::REDO_FROM_START);
}

}  // namespace

std::string readLineAnswer(Console& console) {
  for (;;) {
    if (std::optional<std::string> answer = lineAnswerOf(readRawLine(console))) return *answer;
    redoFromStart(console);
  }
}

float readNumberAnswer(Console& console) {
  for (;;) {
    if (std::optional<float> value = numberAnswerOf(readRawLine(console))) return *value;
    redoFromStart(console);
  }
}

std::string readWholeLine(Console& console) {
  return readRawLine(console);
}

void keyWaitHelp(Console& console) {
  printLine(console);
  print(console, console_message::KEY_WAIT);
  selectRole(console, ColourRole::Regular);
  waitKey(console);
  clearScreen(console);
}

void keyWaitPrompt(Console& console) {
  printLine(console);
  selectRole(console, ColourRole::Prompt);
  print(console, console_message::KEY_WAIT);
  selectRole(console, ColourRole::Regular);
  waitKey(console);
  clearScreen(console);
}

void keyWaitPlain(Console& console, bool endLine) {
  selectRole(console, ColourRole::Prompt);
  print(console, console_message::KEY_WAIT_PLAIN);
  if (endLine) printLine(console);
  selectRole(console, ColourRole::Regular);
  waitKey(console);
}
