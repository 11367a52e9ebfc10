/*
 * Draws a topic's one or two help screens, each ended by a key wait; the topic's layout decides
 * whether the last wait is the prompt kind.
 */
#include "help/help_topics.h"

#include "help/help_texts.h"

namespace {

void showScreen(Console& console, bool topMargin, const std::vector<std::string_view>& lines) {
  // The help background fills the whole screen.
  selectRole(console, ColourRole::Help);
  clearScreen(console);
  if (topMargin) printTopMargin(console);
  for (std::string_view line : lines) printLine(console, line);
}

}  // namespace

void showHelp(Console& console, HelpTopic topic) {
  HelpText text = helpText(topic);
  showScreen(console, text.topMargin, text.firstScreen);
  if (!text.secondScreen.empty()) {
    keyWaitHelp(console);
    // The key wait left the Regular colours behind, so showScreen selects Help again.
    showScreen(console, false, text.secondScreen);
  }
  if (text.endsWithPrompt) {
    keyWaitPrompt(console);
  } else {
    keyWaitHelp(console);
  }
}
