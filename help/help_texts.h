#pragma once
// The texts of the help topics, line by line as they are printed, and how each topic is laid out.

#include <string_view>
#include <vector>

#include "help/help_topics.h"

struct HelpText {
  bool topMargin = false;                      // three blank lines before the first screen
  std::vector<std::string_view> firstScreen;   // ends with the continuation line when two screens
  std::vector<std::string_view> secondScreen;  // empty for a one-screen topic
  bool endsWithPrompt = false;                 // keyWaitPrompt instead of keyWaitHelp
};

// The lines of every screen of the topic, headings included; each at most 80 characters.
HelpText helpText(HelpTopic topic);
