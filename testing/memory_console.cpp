/*
 * Turns written text into cells on an in-memory screen and into a transcript, and plays back
 * scripted keys. Output goes from write through putByte or putCharacter to placeCells, which puts
 * the same cells in grid_ and in the open transcript line; a wrap starts a new grid row but not a
 * new transcript line. transcriptText_ and transcriptCells_ stay index for index, and a line's
 * text is the joined bytes of its cells. pollKey and waitKey take keys from the front of script_
 * and ask the key source only when it is empty.
 */
#include "testing/memory_console.h"

#include <utf8proc.h>

#include <algorithm>

#include "console/console.h"

MemoryConsole::MemoryConsole() : grid_(SCREEN_HEIGHT, std::vector<Cell>(SCREEN_WIDTH)) {}

void MemoryConsole::type(std::string_view text) {
  for (char c : text) script_.push_back({std::string(1, c), false});
}

void MemoryConsole::typeLine(std::string_view text) {
  type(text);
  press("\r");
}

void MemoryConsole::press(const std::string& key) {
  script_.push_back({key, false});
}

void MemoryConsole::typeAhead(const std::string& key) {
  script_.push_back({key, true});
}

void MemoryConsole::setKeySource(std::function<std::optional<SourcedKey>()> source) {
  keySource_ = std::move(source);
}

bool MemoryConsole::fetchKey() {
  if (!keySource_) return false;
  std::optional<SourcedKey> next = keySource_();
  if (!next) return false;
  script_.push_back({std::move(next->key), next->early});
  return true;
}

void MemoryConsole::limitTranscript(std::size_t lines) {
  transcriptLimit_ = lines;
  trimTranscript();
}

// Cuts only at twice the limit, so that erasing from the front is not done for every line. With a
// limit of 100, a transcript of 200 lines loses the oldest 100; a wait recorded at 150 becomes 50
// and one at 80 is forgotten.
void MemoryConsole::trimTranscript() {
  if (transcriptLimit_ == 0 || transcriptText_.size() < 2 * transcriptLimit_) return;
  auto drop = static_cast<std::ptrdiff_t>(transcriptText_.size() - transcriptLimit_);
  transcriptText_.erase(transcriptText_.begin(), transcriptText_.begin() + drop);
  transcriptCells_.erase(transcriptCells_.begin(), transcriptCells_.begin() + drop);
  std::vector<std::size_t> kept;
  for (std::size_t wait : waits_) {
    if (wait >= static_cast<std::size_t>(drop))
      kept.push_back(wait - static_cast<std::size_t>(drop));
  }
  waits_ = std::move(kept);
}

std::string MemoryConsole::row(int index) const {
  const std::vector<Cell>& cells = grid_.at(static_cast<std::size_t>(index));
  // Cells never written are cut from the end, but a written space counts: "Hi " comes back with
  // its space.
  std::size_t end = cells.size();
  while (end > 0 && !cells[end - 1].written) --end;
  std::string text;
  for (std::size_t i = 0; i < end; ++i) text += cells[i].text();
  return text;
}

std::vector<std::string> MemoryConsole::rows() const {
  std::vector<std::string> all;
  for (int i = 0; i < SCREEN_HEIGHT; ++i) all.push_back(row(i));
  return all;
}

namespace {
std::vector<StyledRun> runsOf(const std::vector<Cell>& cells) {
  std::size_t end = cells.size();
  while (end > 0 && !cells[end - 1].written) --end;
  std::vector<StyledRun> runs;
  for (std::size_t i = 0; i < end; ++i) {
    const Cell& cell = cells[i];
    if (runs.empty() || runs.back().foreground != cell.foreground ||
        runs.back().background != cell.background) {
      runs.push_back({"", cell.foreground, cell.background});
    }
    runs.back().text += cell.text();
  }
  return runs;
}
}  // namespace

std::vector<StyledRun> MemoryConsole::rowRuns(int index) const {
  return runsOf(grid_.at(static_cast<std::size_t>(index)));
}

std::vector<StyledRun> MemoryConsole::transcriptRuns(std::size_t line) const {
  return runsOf(transcriptCells_.at(line));
}

std::vector<std::string> MemoryConsole::sinceLastClear() const {
  std::size_t start = 0;
  for (std::size_t i = 0; i < transcriptText_.size(); ++i) {
    if (transcriptText_[i] == "\f") start = i + 1;
  }
  return {transcriptText_.begin() + static_cast<std::ptrdiff_t>(start), transcriptText_.end()};
}

void MemoryConsole::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

// Blanks in the current colours, so setColours has to come first for a coloured screen. The empty
// cell line added beside the "\f" keeps the two transcript vectors in step.
void MemoryConsole::clear() {
  for (auto& line : grid_) {
    for (Cell& cell : line) cell = blankCell();
  }
  cursorRow_ = 0;
  cursorColumn_ = 0;
  pendingWrap_ = false;
  previousCodePoint_ = -1;
  ++clears_;
  transcriptText_.push_back("\f");
  transcriptCells_.emplace_back();
  lineOpen_ = false;
  trimTranscript();
}

// A cluster may span two calls, since previousCodePoint_ is kept between them. A UTF-8 sequence
// cut between two calls is not rejoined: its bytes are put one by one, a cell each.
void MemoryConsole::write(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      putByte(text[at++]);
      continue;
    }
    utf8proc_int32_t codePoint = -1;
    utf8proc_ssize_t length =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at),
                         static_cast<utf8proc_ssize_t>(text.size() - at), &codePoint);
    if (length <= 0) {
      putCharacter(text.substr(at++, 1), -1);
      continue;
    }
    putCharacter(text.substr(at, static_cast<std::size_t>(length)), codePoint);
    at += static_cast<std::size_t>(length);
  }
}

void MemoryConsole::showNotice(std::string_view text) {
  std::vector<Cell>& cells = grid_[static_cast<std::size_t>(cursorRow_)];
  for (char c : text) {
    // The column may reach 80 here, one past the last, where placeCells would hold it at 79; the
    // rest of the text is cut off.
    if (cursorColumn_ >= SCREEN_WIDTH) break;
    cells[static_cast<std::size_t>(cursorColumn_++)] =
        Cell{std::string(1, c), foreground_, background_, true};
  }
}

void MemoryConsole::eraseNotice() {
  for (Cell& cell : grid_[static_cast<std::size_t>(cursorRow_)]) cell = blankCell();
  cursorColumn_ = 0;
  pendingWrap_ = false;
}

Cell MemoryConsole::blankCell() const {
  return Cell{" ", foreground_, background_, false};
}

void MemoryConsole::openTranscriptLine() {
  if (lineOpen_) return;
  trimTranscript();
  transcriptText_.emplace_back();
  transcriptCells_.emplace_back();
  lineOpen_ = true;
}

void MemoryConsole::putByte(char c) {
  openTranscriptLine();
  if (c == '\n') {
    lineOpen_ = false;
    newLine();
    return;
  }
  if (c == '\a') {
    ++bells_;
    return;
  }
  // The cursor moves one column left and the grid keeps its character, while the transcript loses
  // its last cell with that cell's bytes. A wide character thus takes two steps: first its empty
  // second cell, then the one with the bytes.
  if (c == '\b') {
    pendingWrap_ = false;
    previousCodePoint_ = -1;
    if (cursorColumn_ > 0) --cursorColumn_;
    std::string& text = transcriptText_.back();
    std::vector<Cell>& cells = transcriptCells_.back();
    if (!cells.empty()) {
      text.resize(text.size() - cells.back().bytes.size());
      cells.pop_back();
    }
    return;
  }
  putCharacter(std::string_view(&c, 1), static_cast<unsigned char>(c));
}

void MemoryConsole::putCharacter(std::string_view bytes, int codePoint) {
  openTranscriptLine();
  std::vector<Cell>& lineCells = transcriptCells_.back();
  transcriptText_.back().append(bytes);
  // The break state carries over from one code point to the next, because rules such as pairing
  // the letters of a flag need more than the two neighbours.
  bool joins = previousCodePoint_ >= 0 && codePoint >= 0 &&
               !utf8proc_grapheme_break_stateful(previousCodePoint_, codePoint, &graphemeState_);
  int width = codePoint < 0 ? 1 : std::max(utf8proc_charwidth(codePoint), 0);
  // Like a terminal that measures text by code point: the rest of a cluster, or a character of
  // no columns, goes into the last cell, and any columns it takes follow that cell empty.
  if ((joins || width == 0) && previousCodePoint_ >= 0) {
    // Both copies get the bytes, so grid and transcript agree. An "e" followed by U+0301 ends as
    // one cell of three bytes, and the cursor stays put.
    lineCells[lastTranscriptCell_].bytes.append(bytes);
    grid_[static_cast<std::size_t>(lastCellRow_)][static_cast<std::size_t>(lastCellColumn_)]
        .bytes.append(bytes);
    placeCells({}, width);
    previousCodePoint_ = codePoint;
    return;
  }
  if (width == 0) {  // a mark with no character before it on the line: a cell on no column
    lineCells.push_back(Cell{std::string(bytes), foreground_, background_, true});
    return;
  }
  graphemeState_ = 0;
  placeCells(std::string(bytes), width);
  // Set after placeCells, since a wrap there goes through newLine, which resets it to -1.
  previousCodePoint_ = codePoint;
}

void MemoryConsole::placeCells(const std::string& text, int width) {
  if (width == 0) return;
  // The 80th column leaves the cursor waiting; the next character wraps, and so does a wide one
  // that the row has one column left for: that column stays blank, a cell of the line that a
  // Backspace goes over as over any other.
  std::vector<Cell>& lineCells = transcriptCells_.back();
  if (!pendingWrap_ && cursorColumn_ + width > SCREEN_WIDTH) {
    lineCells.push_back(Cell{std::string(), foreground_, background_, true});
  }
  // Both tests are needed: a waiting cursor stands on column 79, where one more column would still
  // seem to fit.
  if (pendingWrap_ || cursorColumn_ + width > SCREEN_WIDTH) newLine();
  // Empty text means further columns of an earlier cluster, so the record of its first cell stays.
  if (!text.empty()) {
    lastCellRow_ = cursorRow_;
    lastCellColumn_ = cursorColumn_;
    lastTranscriptCell_ = lineCells.size();
  }
  for (int i = 0; i < width; ++i) {
    Cell cell{i == 0 ? text : std::string(), foreground_, background_, true};
    grid_[static_cast<std::size_t>(cursorRow_)][static_cast<std::size_t>(cursorColumn_ + i)] = cell;
    lineCells.push_back(std::move(cell));
  }
  // A character at column 79 gives 79 + 1 = 80: the cursor stays on 79 and the flag tells that the
  // row is full. A newline after exactly 80 columns thus leaves no blank row.
  if (cursorColumn_ + width >= SCREEN_WIDTH) {
    cursorColumn_ = SCREEN_WIDTH - 1;
    pendingWrap_ = true;
  } else {
    cursorColumn_ += width;
  }
}

// Serves both a written newline and a wrap, so it leaves lineOpen_ alone; putByte closes the line.
void MemoryConsole::newLine() {
  pendingWrap_ = false;
  previousCodePoint_ = -1;
  cursorColumn_ = 0;
  if (cursorRow_ == SCREEN_HEIGHT - 1) {
    scroll();
  } else {
    ++cursorRow_;
  }
}

void MemoryConsole::scroll() {
  grid_.erase(grid_.begin());
  grid_.emplace_back(SCREEN_WIDTH, blankCell());
}

std::string MemoryConsole::pollKey() {
  if (script_.empty()) fetchKey();
  // A key that was not typed ahead hides any early keys behind it until waitKey takes it.
  if (!script_.empty() && script_.front().early) {
    std::string key = script_.front().key;
    script_.pop_front();
    return key;
  }
  return "";
}

std::string MemoryConsole::waitKey() {
  waits_.push_back(transcriptText_.size());
  if (script_.empty() && !fetchKey()) throw ScriptExhausted();
  std::string key = script_.front().key;
  script_.pop_front();
  return key;
}
