/*
 * Checks the scheme for a first run: ready-made scheme 1 with each pair 14 on 0, the read failure
 * flag reset from 1, and nothing printed.
 */
#include "help/colour_schemes.h"

#include <gtest/gtest.h>

#include "testing/program_fixture.h"

namespace {

class ColourSchemesTest : public ProgramTest {};

TEST_F(ColourSchemesTest, FirstRunSchemeIsNormalMonochromeAndClearsTheReadFailure) {
  program.errors.configReadFailed = 1;
  applyFirstRunScheme(program);
  EXPECT_EQ(program.colours, readyMadeScheme(1));
  for (const ColourPair& pair : program.colours.pairs) EXPECT_EQ(pair, (ColourPair{14, 0}));
  EXPECT_EQ(program.errors.configReadFailed, 0);
  EXPECT_TRUE(screen.transcript().empty());
}

}  // namespace
