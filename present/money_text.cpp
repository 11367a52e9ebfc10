/*
 * Writes dollar amounts through fixed masks and strips the leading spaces.
 */
#include "present/money_text.h"

#include <algorithm>

#include "engine/number_text.h"

namespace {

std::string unpadded(const std::string& text) {
  // Text of spaces alone gives npos, which min turns into the size, so substr returns empty text
  // instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace

std::string dollarsAndCents(float dollars) {
  return unpadded(maskedText(dollars, "$$###,###,###.##"));
}

std::string wholeDollars(float dollars) {
  return unpadded(maskedText(dollars, "$$##,###,###"));
}
