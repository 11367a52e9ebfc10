/*
 * Runs a table of errno values through errorNumberForHost and checks both the number that comes
 * out and whether isTrappedError accepts it.
 */
#include "files/error_words.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorNumberForHost, EveryFailureLandsInTheTrapTableButALackOfMemory) {
  struct Case {
    int errnoValue;
    bool directoryExpected;
    std::int16_t number;
  };
  // The expected numbers are literals, so a changed constant in error_number fails here too.
  // ENOENT appears twice because directoryExpected changes its result.
  const Case cases[] = {
      {ENOENT, false, 53},   {ENOENT, true, 76},        {ENOTDIR, false, 76},
      {EACCES, false, 75},   {EPERM, false, 75},        {EISDIR, false, 75},
      {EXDEV, false, 75},    {EROFS, false, 71},        {ENOSPC, false, 61},
      {EDQUOT, false, 61},   {EFBIG, false, 61},        {EINVAL, false, 64},
      {EILSEQ, false, 64},   {ENAMETOOLONG, false, 64}, {EMFILE, false, 67},
      {ENFILE, false, 67},   {EIO, false, 72},          {ENXIO, false, 68},
      {ENODEV, false, 68},   {EAGAIN, false, 68},       {EWOULDBLOCK, false, 68},
      {ENOTCONN, false, 68}, {EHOSTDOWN, false, 68},    {EBADF, false, 68},
      {ENOMEM, false, 7},
  };
  for (const Case& c : cases) {
    // All cases share one loop, so the trace tells which errno failed.
    SCOPED_TRACE(c.errnoValue);
    std::int16_t number = errorNumberForHost(c.errnoValue, c.directoryExpected);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(isTrappedError(number), c.number != 7);
  }
}

}  // namespace
