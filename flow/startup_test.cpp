/*
 * Runs the start screens against an in-memory console and checks the lines they print, the colour
 * roles of their pieces and the keys they take. Keys are queued before a screen is called, because
 * the screens wait for input. The transcript holds one entry for a printed line and the entry "\f"
 * for a clear, so its length and the indexes used here count both. The table tests build a fresh
 * console and Program for each row, so nothing carries over between cases.
 */
#include "flow/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/real_file_system.h"
#include "files/real_processes.h"
#include "testing/program_fixture.h"

namespace {

using R = ColourRole;
using Pieces = std::vector<RolePiece>;

class StartupTest : public ProgramTest {
 protected:
  // The pieces of the transcript lines first .. first + expected.size() - 1, against `expected`.
  void expectLines(std::size_t first, const std::vector<Pieces>& expected) {
    // Keeps the loop from reading past the end: first 22 with two expected lines needs at least 24
    // entries. A failure returns from this helper only, and the calling test carries on.
    ASSERT_GE(screen.transcript().size(), first + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "transcript line " << first + i);
      EXPECT_EQ(piecesOf(first + i), expected[i]);
    }
  }
};

TEST_F(StartupTest, BannerLinesStandInTheirRoles) {
  screen.press(extendedKey(keys::SCAN_F1));
  showOpeningBanner(console);
  const auto& lines = screen.transcript();
  // Line n of the banner is transcript line n: line 0 is the clear before it.
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "\f");
  expectLines(
      1,
      {{{R::Title, " L E N D A X I S                                Version 5.0   "}},
       {},
       {{R::Regular, "                . . . a mortgage cost analysis tool."}},
       {},
       {{R::Regular,
         "Gives you a fighting chance against the banks, by computing the real cost of"}},
       {{R::Regular,
         "both simple and complex mortgage plans.  It even accounts for the effects of"}},
       {{R::Regular,
         "tax deductions and inflation, important factors which are overlooked by other"}},
       {{R::Regular,
         "mortgage analysis computer programs.  LENDAXIS will also show you if you can"}},
       {{R::Regular, "save money by refinancing an existing mortgage when interest rates drop."}},
       {}});
  expectLines(14,
              {{{R::Regular,
                 "Additional information, along with detailed documentation, is provided in"}}});
  EXPECT_NE(lines[15].find("LENDAXIS.DOC"), std::string::npos);
  for (std::size_t blank : {13, 16, 20}) EXPECT_EQ(lines[blank], "") << blank;
  // Held only to being non-empty, at most 79 characters long and wholly in the Regular role, so a
  // notice can be reworded without touching this loop as long as the line count stays.
  for (std::size_t notice : {11, 12, 15, 17, 18, 19, 21}) {
    SCOPED_TRACE(lines[notice]);
    EXPECT_FALSE(lines[notice].empty());
    EXPECT_LE(lines[notice].size(), 79u);
    EXPECT_EQ(piecesOf(notice), (Pieces{{R::Regular, lines[notice]}}));
  }
  expectLines(22, {{}, {{R::Prompt, " Hit any key to continue . . . "}}});
  EXPECT_EQ(lines[24], "\f");
}

TEST_F(StartupTest, WelcomeScreenLines) {
  screen.press("\r");
  welcomeScreen(program);
  // The three empty lines at the top are printTopMargin's, with no "\f" before them. The empty
  // Regular piece printed after the title does not appear among the pieces.
  expectLines(
      0, {{},
          {},
          {},
          {{R::Title, " WELCOME TO LENDAXIS"}},
          {},
          {},
          {{R::Prompt, " Hit `"},
           {R::MenuLetter, "G"},
           {R::Prompt, "' to Go through the data entry screens to load a complete loan plan."}},
          {},
          {{R::Regular, " (This is recommended if you are unfamiliar with LENDAXIS)."}},
          {},
          {},
          {{R::Regular,
            " Experienced users who wish to load the data from an existing input file can"}},
          {{R::Regular, " go immediately to the main menu by hitting "},
           {R::MenuLetter, "ENTER"},
           {R::Regular, "."}}});
  EXPECT_EQ(screen.transcript().size(), 14u);
  EXPECT_EQ(screen.transcript().back(), "\f");
}

// The key that ends the welcome screen, after keys it must ignore.
struct WelcomeCase {
  std::string key;
  StartChoice choice;
  // welcomeScreen sets this flag but does not clear it, so the ENTER rows expect false on the
  // strength of their fresh Program.
  bool unsavedInputs;
};

TEST(WelcomeChoice, GGoesThroughDataEntryAndMarksInputsUnsavedEnterGoesToTheMenu) {
  const WelcomeCase cases[] = {
      {"G", StartChoice::DataEntry, true},
      {"g", StartChoice::DataEntry, true},
      {"\r", StartChoice::MainMenu, false},
      {"\n", StartChoice::MainMenu, false},
  };
  for (const WelcomeCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.key));
    MemoryConsole screen;
    Console console{screen};
    Program program{console, realFileSystem(), realProcesses()};
    program.console.scheme = distinctScheme();
    // These go in ahead of the deciding key, so if one of them were accepted the wait would end
    // early and leave keys over. Were extended key 34 read as G, the "\r" row would also return
    // DataEntry.
    for (const std::string& ignored :
         {std::string("x"), std::string("\x1b"), std::string(" "), extendedKey(keys::SCAN_UP),
          extendedKey(34)}) {  // 34: the scan code of G
      screen.press(ignored);
    }
    screen.press(c.key);
    EXPECT_EQ(welcomeScreen(program), c.choice);
    EXPECT_EQ(program.flags.unsavedInputs, c.unsavedInputs);
    EXPECT_EQ(screen.keysLeft(), 0u);
    // Drawn once, then cleared once: ignored keys redraw nothing.
    EXPECT_EQ(screen.transcript().size(), 14u);
    EXPECT_EQ(screen.clears(), 1);
  }
}

TEST_F(StartupTest, IntroductionText) {
  screen.press("x");
  introductionScreen(console);
  // The three-line paragraphs add three entries, not six, as their null slots print nothing. Of
  // the two empty lines before the prompt, the first is introductionScreen's and the second
  // keyWaitPrompt's.
  const std::vector<std::string> expected = {
      "\f",
      "",
      " INTRODUCTION",
      "",
      " LENDAXIS calculates the net cost of a mortgage loan plan, taking into",
      " consideration fees, points, loan interest, income tax benefits, and ",
      " inflation.  It then summarizes the results as output.  By running this",
      " calculation for each mortgage plan you are considering, you can directly",
      " compare the true cost of the loans.  LENDAXIS can also help you make",
      " decisions about whether or not to refinance an existing mortgage.",
      "",
      " LENDAXIS also includes an automatic loan analyzer that will perform much",
      " of the work for you.  To use this feature, you must first save the inputs for",
      " each loan plan in a disk file.  See the documentation for more information.",
      "",
      " The next screen will begin prompting you for information about the first loan",
      " that you want to analyze.  In general, typing the letter H followed by the",
      " ENTER key or a carriage return <cr> will display additional online help.",
      "",
      " If you think that you made an error when entering data, continue on, since",
      " you will be given an opportunity to review and correct your inputs before",
      " the calculations are actually run.",
      "",
      "",
      " Hit any key to continue . . . ",
      "\f",
  };
  EXPECT_EQ(screen.transcript(), expected);
  // The comparison above covers text only; this adds the roles, and shows that the heading's Title
  // role does not run on into the first paragraph.
  expectLines(2, {{{R::Title, " INTRODUCTION"}}, {}, {{R::Regular, expected[4]}}});
}

// Start-up from a state left dirty on purpose, and the screens each choice passes through.
struct StartCase {
  const char* welcomeKey;
  StartChoice choice;
  bool unsavedInputs;
  bool introduction;
};

TEST(StartUp, SetsTheRunFlagsAndShowsTheIntroductionOnlyForDataEntry) {
  const StartCase cases[] = {
      {"\r", StartChoice::MainMenu, false, false},
      {"G", StartChoice::DataEntry, true, true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.welcomeKey);
    MemoryConsole screen;
    Console console{screen};
    Program program{console, realFileSystem(), realProcesses()};
    program.console.scheme = distinctScheme();
    // With the flags set beforehand, the ENTER row passes only if startUp clears unsavedInputs
    // itself; in the G row it is cleared and then set again by the welcome screen.
    program.flags = {true, true};
    program.adjustments.applyCarriedDeduction = true;
    program.refinance.leftoverPointsNote = true;
    // One key for the banner, one for the welcome screen and, after G, one for the introduction. A
    // third key in the ENTER row would stay unread and fail the keysLeft check.
    screen.press(" ");
    screen.press(c.welcomeKey);
    if (c.introduction) screen.press(" ");

    EXPECT_EQ(startUp(program), c.choice);
    EXPECT_EQ(screen.keysLeft(), 0u);
    EXPECT_FALSE(program.flags.returnToMenu);
    EXPECT_EQ(program.flags.unsavedInputs, c.unsavedInputs);
    EXPECT_FALSE(program.adjustments.applyCarriedDeduction);
    EXPECT_FALSE(program.refinance.leftoverPointsNote);
    const auto& lines = screen.transcript();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " INTRODUCTION"), c.introduction ? 1 : 0);
    EXPECT_EQ(lines.back(), "\f");
  }
}

}  // namespace
