/*
 * Ends the process after an error, restoring the terminal before the message is printed.
 */
#include "files/program_end.h"

#include <cstdio>
#include <cstdlib>

#include "files/error_words.h"

void endProgramOnError(Program& program, std::int16_t errorNumber) {
  program.console.device.restore();
  std::string_view text = standardErrorText(errorNumber);
  // The precision bounds the text, since a string_view need not end in a null.
  std::fprintf(stderr, "LENDAXIS: %.*s (error %d)\n", static_cast<int>(text.size()), text.data(),
               static_cast<int>(errorNumber));
  std::exit(EXIT_FAILURE);
}
