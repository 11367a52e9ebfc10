/*
 * Tests the file name prompt by queuing typed answers on a simulated screen, running the prompt
 * and comparing the transcript with the lines expected. Some tests call askFileName directly with
 * a made-up heading; another runs the load, save and output file screens through the same helper,
 * expectListingAndSpecChange. The answers must be queued before the run, because the prompt reads
 * them as it goes. The transcript keeps growing within a test, so checks that follow several runs
 * work from the position where the current run began.
 */
#include "file_screens/file_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "file_screens/output_file.h"
#include "file_screens/save_load.h"
#include "testing/program_fixture.h"
#include "testing/scratch_directory.h"

namespace {

using R = ColourRole;
using Pieces = std::vector<RolePiece>;

// Spelled out here and not shared with the prompt's code, so a change of the wording there makes
// these tests fail.
const std::string NAME_PROMPT = " FILENAME (or Q or *) --->  ";

// The expected pieces of a prompt's heading.
std::vector<Pieces> headingPieces(const FileNamePrompt& prompt) {
  std::vector<Pieces> lines;
  for (const PromptLine& line : prompt.heading) {
    Pieces pieces;
    // The heading is turned into RolePiece values because that is what piecesOf results are
    // compared with.
    for (const Piece& piece : line) pieces.push_back({piece.role, std::string(piece.text)});
    lines.push_back(pieces);
  }
  return lines;
}

// Drops the roles, which gives the line as the transcript holds it.
std::string textOf(const Pieces& pieces) {
  std::string text;
  for (const RolePiece& piece : pieces) text += piece.text;
  return text;
}

// A prompt whose texts are its own, so that each shows where it is printed.
FileNamePrompt testPrompt(std::string_view note, FileSpec spec, bool fresh) {
  // The first line mixes three roles and the second has one, so a piece printed in its neighbour's
  // role is noticed.
  return {.heading = {{{R::Title, " first "}, {R::MenuLetter, "K"}, {R::Prompt, " line"}},
                      {{R::Help, " second line"}}},
          .note = note,
          .spec = spec,
          .freshScreenAfterSpecChange = fresh};
}

// One user of the prompt, as a user sees it: its heading, the line below the blank one, the
// file specification it lists and changes, and what follows a new file specification.
struct PromptUser {
  const char* name;
  // Runs the prompt from its start until "q" ends it, and must ask for nothing else on the way.
  std::function<void(Program&)> run;
  std::vector<Pieces> heading;
  std::string note;  // "" for none
  FileSpec spec;
  bool freshScreenAfterSpecChange;
};

// Sets up a scratch directory with one file for each spec, so a listing shows by its file name
// which spec was used: A.INP for input, B.PRN for output.
class FilePromptTest : public ProgramTest {
 protected:
  FilePromptTest() {
    selectRole(console, R::Regular);
    program.directories.defaultPath = directory.path();
    program.directories.inputFileSpec = "*.INP";
    program.directories.outputFileSpec = "*.PRN";
    directory.write("A.INP", "x");
    directory.write("B.PRN", "x");
  }
  const std::vector<std::string>& lines() const { return screen.transcript(); }

  // ENTER, "*", a new file specification and "q": the first screen, the listing of the user's
  // file specification with the prompt again below it, then the new one in place and the
  // prompt on the screen the user's rule gives.
  void expectListingAndSpecChange(const PromptUser& user) {
    bool input = user.spec == FileSpec::Input;
    DirectorySettings& settings = program.directories;
    // Both specs are set again because a test calls this helper several times, and each call
    // leaves "*.NEW" in one of them.
    settings.inputFileSpec = "*.INP";
    settings.outputFileSpec = "*.PRN";
    const std::string listed = input ? "*.INP" : "*.PRN";
    const std::string listedFile = input ? "A.INP" : "B.PRN";
    const std::string otherFile = input ? "B.PRN" : "A.INP";
    // An index and not an iterator, since the lines added by the run could invalidate iterators
    // taken before it.
    auto start = long(lines().size());
    // The empty line lists, "*" opens the file specification prompt, "*.NEW" answers that prompt
    // and "q" ends the first one.
    screen.typeLine("");
    screen.typeLine("*");
    screen.typeLine("*.NEW");
    screen.typeLine("q");
    user.run(program);
    // Had "*.NEW" been taken as a file name, a handler answering Done would have ended the prompt
    // with "q" still unread.
    EXPECT_EQ(screen.keysLeft(), 0u);
    // Only the user's own spec may change: for an input user "*.INP" becomes "*.NEW" while "*.PRN"
    // stays.
    EXPECT_EQ(settings.inputFileSpec, input ? "*.NEW" : "*.INP");
    EXPECT_EQ(settings.outputFileSpec, input ? "*.PRN" : "*.NEW");

    std::vector<std::string> prompt;
    for (const Pieces& line : user.heading) prompt.push_back(textOf(line));
    prompt.push_back("");
    if (!user.note.empty()) prompt.push_back(user.note);
    prompt.push_back(NAME_PROMPT);
    // In the transcript a cleared screen is "\f", and the top margin is the three empty lines
    // after it.
    std::vector<std::string> first = {"\f", "", "", ""};
    first.insert(first.end(), prompt.begin(), prompt.end());
    // The listing clears the screen itself, hence the second "\f". The prompt line before it ends
    // bare because the answer was empty.
    first.insert(first.end(), {"\f", "Directory for . . . " + directory.path() + listed});

    auto shown = lines().begin() + start;
    ASSERT_GE(lines().end() - shown, long(first.size()));
    EXPECT_EQ(std::vector<std::string>(shown, shown + long(first.size())), first);
    for (std::size_t i = 0; i < user.heading.size(); ++i) {
      EXPECT_EQ(piecesOf(std::size_t(start) + 4 + i), user.heading[i]);
    }
    auto listing = shown + long(first.size());
    // The search begins after this run's first screen, otherwise it could find the same answer
    // from an earlier run.
    auto specAnswer =
        std::find(listing, lines().end(), " Enter new file specification here --->  *.NEW");
    ASSERT_NE(specAnswer, lines().end());
    EXPECT_NE(std::find(listing, specAnswer, listedFile), specAnswer);
    // Here std::find returning specAnswer means "not found", so the other spec's file must be
    // missing from the listing.
    EXPECT_EQ(std::find(listing, specAnswer, otherFile), specAnswer);
    EXPECT_NE(std::find(listing, specAnswer, prompt.front()), specAnswer)
        << "the prompt again below the listing";
    // The file specification prompt leaves one cleared screen with its margin. A user with
    // freshScreenAfterSpecChange clears again, which gives two such groups before the heading;
    // otherwise the heading follows the first.
    std::vector<std::string> last = {"\f", "", "", ""};
    if (user.freshScreenAfterSpecChange) last.insert(last.end(), {"\f", "", "", ""});
    last.insert(last.end(), prompt.begin(), prompt.end());
    // The typed answer stands on the same transcript line as the prompt, so the last line ends in
    // "--->  q".
    last.back() += "q";
    // Comparing up to the end of the transcript also shows that nothing is printed after quitting.
    EXPECT_EQ(std::vector<std::string>(specAnswer + 1, lines().end()), last);
  }

  ScratchDirectory directory;
};

TEST_F(FilePromptTest, ScreenOfThePromptAndTheAnswersThatQuit) {
  struct Case {
    const char* key;
    std::string_view note;
  };
  // The two cases pair each spelling of the quit letter with a prompt that has a note and one that
  // has none.
  const Case cases[] = {{"q", " a note below the blank line"}, {"Q", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::size_t start = lines().size();
    // Both cases use the same screen, so clears are counted from here and the run must add exactly
    // one.
    int clears = screen.clears();
    screen.typeLine(c.key);
    std::string answer = "old";
    bool handled = false;
    askFileName(program, testPrompt(c.note, FileSpec::Input, true), answer,
                [&](const std::string&) {
                  handled = true;
                  return AfterName::Done;
                });
    std::vector<std::string> expected = {"\f", "", "", "", " first K line", " second line", ""};
    if (!c.note.empty()) expected.emplace_back(c.note);
    expected.push_back(NAME_PROMPT + c.key);
    EXPECT_EQ(std::vector<std::string>(lines().begin() + long(start), lines().end()), expected);
    EXPECT_EQ(piecesOf(start + 4),
              (Pieces{{R::Title, " first "}, {R::MenuLetter, "K"}, {R::Prompt, " line"}}));
    EXPECT_EQ(piecesOf(start + 5), (Pieces{{R::Help, " second line"}}));
    // The blank line between heading and note has no pieces at all, not a piece with empty text.
    EXPECT_EQ(piecesOf(start + 6), Pieces{});
    if (!c.note.empty()) {
      EXPECT_EQ(piecesOf(start + 7), (Pieces{{R::Regular, std::string(c.note)}}));
    }
    EXPECT_EQ(piecesOf(lines().size() - 1),
              (Pieces{{R::Regular, NAME_PROMPT}, {R::Selection, c.key}}));
    EXPECT_EQ(console.role, R::Regular);
    EXPECT_EQ(screen.clears(), clears + 1);
    // The quit letter replaces "old" although no name was chosen, and the handler is not called.
    EXPECT_EQ(answer, c.key);
    EXPECT_FALSE(handled);
  }
}

// Every other answer is a name, handed over exactly as typed; the handler decides whether the
// prompt starts again on a fresh screen.
TEST_F(FilePromptTest, NamesGoToTheHandlerAsTypedUntilItIsDone) {
  // The first three are near misses of "q" and "*": a space before, a space after, and a doubled
  // star. Each must reach the handler unchanged.
  screen.typeLine(" q");
  screen.typeLine("q ");
  screen.typeLine("**");
  screen.typeLine("LOAN.INP");
  std::vector<std::string> names;
  std::string answer;
  askFileName(program, testPrompt("", FileSpec::Input, true), answer, [&](const std::string& name) {
    names.push_back(name);
    printLine(console, " handled " + name);
    // The size is read after the push, so names 1 to 3 ask again and the fourth ends the prompt.
    return names.size() < 4 ? AfterName::AskAgain : AfterName::Done;
  });
  EXPECT_EQ(screen.keysLeft(), 0u);
  EXPECT_EQ(names, (std::vector<std::string>{" q", "q ", "**", "LOAN.INP"}));
  EXPECT_EQ(answer, "LOAN.INP");
  // One clear for the first screen and one for each of the three names that asked again.
  EXPECT_EQ(screen.clears(), 4);
  EXPECT_EQ(lines().back(), " handled LOAN.INP");
  for (const char* handled : {" handled  q", " handled q ", " handled **"}) {
    auto at = std::find(lines().begin(), lines().end(), handled);
    ASSERT_NE(at, lines().end()) << handled;
    // The line right after the handler's own output must be the clear. " handled " joined to " q"
    // gives the two spaces in the first text.
    EXPECT_EQ(at[1], "\f") << "a fresh screen after " << handled;
  }
}

TEST_F(FilePromptTest, EnterListsAndStarChangesThePromptsOwnSpec) {
  for (FileSpec spec : {FileSpec::Input, FileSpec::Output}) {
    // Each spec is tried with both settings, four runs on one transcript.
    for (bool fresh : {true, false}) {
      SCOPED_TRACE(testing::Message() << (spec == FileSpec::Input ? "input" : "output")
                                      << (fresh ? ", fresh screen" : ", same screen"));
      FileNamePrompt prompt = testPrompt("", spec, fresh);
      std::string answer;
      expectListingAndSpecChange({"test prompt",
                                  [&](Program& p) {
                                    askFileName(p, prompt, answer,
                                                [](const std::string&) { return AfterName::Done; });
                                  },
                                  headingPieces(prompt), "", spec, fresh});
    }
  }
}

// The users of the prompt in this folder, with their texts as the screens show them.
TEST_F(FilePromptTest, UsersListAndChangeTheirOwnSpec) {
  const Pieces inputSpecLine = {
      {R::Prompt, " (To change input file spec, enter "}, {R::MenuLetter, "*"}, {R::Prompt, ")."}};
  const std::vector<Pieces> outputHeading = {
      {{R::Prompt, " Enter a filename to save output results to a text file, "},
       {R::MenuLetter, "Q"},
       {R::Prompt, " to Quit,"}},
      {{R::Prompt, " or "},
       {R::MenuLetter, "ENTER"},
       {R::Prompt, " for list of current files.  (To change output file spec, enter "},
       {R::MenuLetter, "*"},
       {R::Prompt, ")."}}};
  // The load prompt is the only one here that goes on without a fresh screen after a new spec, and
  // the save prompt the only one with a note.
  const PromptUser users[] = {
      {"load",
       loadCommand,
       {{{R::Prompt, " Enter input filename, "},
         {R::MenuLetter, "Q"},
         {R::Prompt, " to Quit, or hit "},
         {R::MenuLetter, "ENTER"},
         {R::Prompt, " for file list."}},
        inputSpecLine},
       "",
       FileSpec::Input,
       false},
      {"save",
       saveCommand,
       {{{R::Prompt, " Enter a filename for saving current inputs, "},
         {R::MenuLetter, "Q"},
         {R::Prompt, " to Quit, or "},
         {R::MenuLetter, "ENTER"},
         {R::Prompt, " for file list."}},
        inputSpecLine},
       " Suggested (but not mandatory) file extension is .INP",
       FileSpec::Input,
       true},
      {"output file of a report",
       [](Program& p) {
         // The writer is never opened because "q" ends the prompt first, so chooseOutputFile
         // returns false whichever OverwriteQuit it was given.
         TextFileWriter file(p.fileSystem);
         EXPECT_FALSE(chooseOutputFile(p, OverwriteQuit::AskAgain, file));
       },
       outputHeading, "", FileSpec::Output, true},
      {"output file of a comparison",
       [](Program& p) {
         TextFileWriter file(p.fileSystem);
         EXPECT_FALSE(chooseOutputFile(p, OverwriteQuit::GiveUp, file));
       },
       outputHeading, "", FileSpec::Output, true},
  };
  for (const PromptUser& user : users) {
    SCOPED_TRACE(user.name);
    expectListingAndSpecChange(user);
  }
}

TEST_F(FilePromptTest, AskOverwriteIsSilentWhenTheFileDoesNotOpen) {
  EXPECT_EQ(askOverwrite(program, "NEW.INP"), OverwriteAnswer::Replace);
  // A missing directory fails the opening just as a missing file does, so the question is skipped
  // here too.
  EXPECT_EQ(askOverwrite(program, "NO-SUCH-DIRECTORY/NEW.INP"), OverwriteAnswer::Replace);
  // No key was queued for either call, and an empty transcript shows that the question was not
  // printed.
  EXPECT_TRUE(lines().empty());
}

}  // namespace
