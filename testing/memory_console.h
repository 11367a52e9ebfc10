#pragma once
// An in-memory 80x25 screen of cells with a scripted keyboard, for screen tests. A cell holds one
// character as a terminal shows it: the bytes of a UTF-8 character, a letter with its combining
// marks, an emoji with its modifiers (a grapheme cluster) share one; the columns its code points
// take beyond the first (wcwidth: 2 for a wide one) follow it as empty cells.
// Besides the visible grid it keeps a transcript of every line ever printed (a clear is recorded
// as a line holding "\f"), so that tests can read screens that have scrolled away.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour.h"
#include "console/console_device.h"

// Thrown when the program waits for a key the script does not have: the test ran past its end.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted()
      : std::runtime_error("the program waited for a key past the end of the script") {}
};

// One character as the terminal shows it: an ASCII byte or the bytes of one grapheme cluster
// ("" for the second cell of a wide one).
struct Cell {
  std::string bytes = " ";
  int foreground = 0;
  int background = 0;
  bool written = false;
  std::string_view text() const { return bytes; }
};

// A stretch of one line in one pair of colours.
struct StyledRun {
  std::string text;
  int foreground = 0;
  int background = 0;
  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

class MemoryConsole : public ConsoleDevice {
 public:
  MemoryConsole();

  // The keyboard script. Keys queued with type/press satisfy blocking waits only; keys queued
  // with typeAhead are also seen by pollKey (they were pressed before the program looked).
  void type(std::string_view text);      // one key per character
  void typeLine(std::string_view text);  // the characters, then ENTER (13)
  void press(const std::string& key);    // one key, e.g. "\r" or extendedKey(72)
  void typeAhead(const std::string& key);
  std::size_t keysLeft() const { return script_.size(); }
  // Keys made on demand once the script is used up, for runs too long to script in advance:
  // the source gives the next key and whether it was typed ahead, or nullopt when there are no
  // more (then a wait throws ScriptExhausted as usual).
  struct SourcedKey {
    std::string key;
    bool early = false;
  };
  void setKeySource(std::function<std::optional<SourcedKey>()> source);
  // Keeps only about the last `lines` transcript lines (between `lines` and twice as many), so
  // that a long run holds bounded memory; transcript indices (and waits()) then count from the
  // oldest line kept.
  void limitTranscript(std::size_t lines);

  // The visible screen.
  std::string row(int index) const;  // up to the last written cell
  std::vector<std::string> rows() const;
  std::vector<StyledRun> rowRuns(int index) const;
  // Every cell, the blank ones (in the colours they were blanked in) included.
  const Cell& cell(int row, int column) const {
    return grid_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
  }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

  // Every line printed, in order, "\f" marking each clear.
  const std::vector<std::string>& transcript() const { return transcriptText_; }
  std::vector<StyledRun> transcriptRuns(std::size_t line) const;
  // The transcript lines after the last clear (the current line included when not empty).
  std::vector<std::string> sinceLastClear() const;
  // For each blocking wait, how many transcript lines there were when it began.
  const std::vector<std::size_t>& waits() const { return waits_; }
  int bells() const { return bells_; }
  int clears() const { return clears_; }
  int currentForeground() const { return foreground_; }
  int currentBackground() const { return background_; }

  // ConsoleDevice
  void setColours(int foreground, int background) override;
  void clear() override;
  void write(std::string_view text) override;
  // A notice (ASCII, on one row) is shown on the grid only; the transcript never holds it.
  void showNotice(std::string_view text) override;
  void eraseNotice() override;
  std::string pollKey() override;
  std::string waitKey() override;
  void suspend() override { ++suspends_; }
  void resume() override { ++resumes_; }
  void restore() override { ++restores_; }
  int suspends() const { return suspends_; }
  int resumes() const { return resumes_; }
  int restores() const { return restores_; }
  // The character set the screen stands for (UTF-8 unless a test says otherwise).
  CharacterSet characterSet() const override { return characterSet_; }
  void setCharacterSet(CharacterSet characters) { characterSet_ = characters; }

 private:
  struct ScriptedKey {
    std::string key;
    bool early;
  };
  void putByte(char c);
  // One code point (-1: a byte that is none): a new cell, or more of the last cell's cluster.
  void putCharacter(std::string_view bytes, int codePoint);
  void openTranscriptLine();
  // `width` cells from the cursor, the first holding `text`, the others empty.
  void placeCells(const std::string& text, int width);
  Cell blankCell() const;
  void newLine();
  void scroll();

  std::vector<std::vector<Cell>> grid_;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  bool pendingWrap_ = false;
  // The last code point put on the current line and the grapheme break state after it; -1 when
  // the next one begins a cluster whatever it is (after a line end, a clear, a backspace).
  int previousCodePoint_ = -1;
  int graphemeState_ = 0;
  int lastCellRow_ = 0;  // where the cluster of previousCodePoint_ stands
  int lastCellColumn_ = 0;
  std::size_t lastTranscriptCell_ = 0;
  CharacterSet characterSet_ = CharacterSet::Utf8;
  int foreground_ = 7;
  int background_ = 0;
  // The next key from the source into the script; false when the source has none.
  bool fetchKey();
  void trimTranscript();

  std::deque<ScriptedKey> script_;
  std::function<std::optional<SourcedKey>()> keySource_;
  std::size_t transcriptLimit_ = 0;  // 0: keep every line
  std::vector<std::string> transcriptText_;
  std::vector<std::vector<Cell>> transcriptCells_;
  bool lineOpen_ = false;  // the last transcript line has not been ended yet
  std::vector<std::size_t> waits_;
  int bells_ = 0;
  int clears_ = 0;
  int suspends_ = 0;
  int resumes_ = 0;
  int restores_ = 0;
};
