/*
 * Checks findOnPath with PATH pointed at two scratch directories and put back before the
 * expectations run.
 */
#include "files/print_spooler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "files/real_file_system.h"
#include "testing/scratch_directory.h"

namespace {

TEST(FindOnPath, TakesTheFirstExecutableInPathOrder) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.file("one"));
  std::filesystem::create_directory(directory.file("two"));
  // Comes first in PATH order but has no execute permission, so the search must pass over it.
  directory.write("one/tool", "not executable");
  directory.write("two/tool", "#!/bin/sh\n");
  ::chmod(directory.file("two/tool").c_str(), 0755);
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (directory.file("one") + ":" + directory.file("two")).c_str(), 1);
  std::string found = findOnPath(realFileSystem(), "tool");
  // Neither scratch directory holds this name, so an lp installed on the machine cannot affect the
  // result.
  std::string missing = findOnPath(realFileSystem(), "lp");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(found, directory.file("two/tool"));
  EXPECT_EQ(missing, "");
}

}  // namespace
