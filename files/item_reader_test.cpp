/*
 * Checks how bytes become items and how a file's bytes are fetched. The first test is a table:
 * each case runs a list of typed reads through a single reader and then compares the fault the
 * reader holds. The other tests call readFileBytes on real files in a scratch directory and check
 * both the returned error number and the bytes left in the caller's string.
 */
#include "files/item_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <variant>
#include <vector>

#include "files/file_opening.h"
#include "files/real_file_system.h"
#include "testing/scratch_directory.h"

namespace {

// One read and what it must give: a text, a single, an integer, or nothing (a fault).
struct Text {
  const char* value;
};
struct Single {
  float value;
};
struct Integer {
  std::int16_t value;
};
// Names the read to attempt, since an expected failure has no value whose type could select the
// function.
struct Nothing {
  enum { Text, Single, Integer } as;
};
using Read = std::variant<Text, Single, Integer, Nothing>;

// The bytes are a string_view so that a case can contain a zero byte. Such a case must give its
// length, as the last one does with 5, because a view made from a plain literal ends at the first
// zero.
struct ReaderCase {
  const char* name;
  std::string_view bytes;
  std::vector<Read> reads;
  ItemFault fault;
};

// The alternative held by the read selects the reading function. Results are compared as
// optionals, so a read that fails where a value is expected is reported as a mismatch, not
// dereferenced.
void check(ItemReader& reader, const Read& read) {
  if (const Text* text = std::get_if<Text>(&read)) {
    EXPECT_EQ(readTextItem(reader), std::optional<std::string>(text->value));
  } else if (const Single* single = std::get_if<Single>(&read)) {
    EXPECT_EQ(readSingleItem(reader), std::optional<float>(single->value));
  } else if (const Integer* integer = std::get_if<Integer>(&read)) {
    EXPECT_EQ(readIntegerItem(reader), std::optional<std::int16_t>(integer->value));
  } else {
    switch (std::get<Nothing>(read).as) {
      case Nothing::Text:
        EXPECT_EQ(readTextItem(reader), std::nullopt);
        break;
      case Nothing::Single:
        EXPECT_EQ(readSingleItem(reader), std::nullopt);
        break;
      case Nothing::Integer:
        EXPECT_EQ(readIntegerItem(reader), std::nullopt);
        break;
    }
  }
}

// The item rules of the program's text files: separators, empty items, number prefixes, the
// quoted text item, the 1A end, and what is reported as unreadable.
TEST(ItemReader, ReadsItemsByTheFileRules) {
  // Separators are the subtle part. In "1,,2," the doubled comma gives a 0 between 1 and 2, the
  // comma before the line end gives another, and the empty line after it a third, so the reads are
  // 1, 0, 2, 0, 0, 3. Rounding to even takes both 31.5 and 32.5 to 32.
  const ReaderCase cases[] = {
      {"plan file lines",
       "\"Plan, with comma\"\r\n 30           31            100000 \r\n",
       {Text{"Plan, with comma"}, Single{30}, Integer{31}, Single{100000},
        Nothing{Nothing::Single}},
       ItemFault::PastEnd},
      {"empty items are 0",
       "1,,2,\r\n\r\n3",
       {Single{1}, Single{0}, Single{2}, Single{0}, Single{0}, Single{3}, Nothing{Nothing::Text}},
       ItemFault::PastEnd},
      {"number forms",
       " .5 -.25 1E+07 1.5E-08 1.5D2 +4",
       {Single{0.5f}, Single{-0.25f}, Single{1e7f}, Single{1.5e-8f}, Single{150}, Single{4}},
       ItemFault::None},
      {"text that is not a number gives 0; trailing characters are ignored",
       "abc 12xyz - 7%,\"8\"",
       {Single{0}, Single{12}, Single{0}, Single{7}, Single{0}},
       ItemFault::None},
      {"a quote inside the title begins the next item",
       "\"ab\"cd\" \r\n 30 ",
       {Text{"ab"}, Single{0}, Single{30}},
       ItemFault::None},
      {"quoted text runs over line ends; an unclosed quote runs to the end",
       "\"a\r\nb\" , \"open",
       {Text{"a\r\nb"}, Text{"open"}, Nothing{Nothing::Text}},
       ItemFault::PastEnd},
      {"unquoted text loses leading blanks only and stops at a comma",
       "   B:\\LEND\\ ,rest\r\n\r\n",
       {Text{"B:\\LEND\\ "}, Text{"rest"}, Text{""}, Nothing{Nothing::Text}},
       ItemFault::PastEnd},
      {"CR, CR LF and a lone LF each end one line",
       "1\n2\r3\r\n4\n\n5",
       {Single{1}, Single{2}, Single{3}, Single{4}, Single{0}, Single{5}},
       ItemFault::None},
      {"the byte 1A ends the file",
       "5\x1A 6",
       {Single{5}, Nothing{Nothing::Single}},
       ItemFault::PastEnd},
      {"integers round to the nearest, ties to even",
       "31.5 32.5 -32768 32767.4 -2.6",
       {Integer{32}, Integer{32}, Integer{-32768}, Integer{32767}, Integer{-3}},
       ItemFault::None},
      {"an integer beyond 16 bits is unreadable; reading goes on",
       "40000 7",
       {Nothing{Nothing::Integer}, Integer{7}},
       ItemFault::OutOfRange},
      {"a number beyond the single range is unreadable",
       "1E39 -4E38 3E38",
       {Nothing{Nothing::Single}, Nothing{Nothing::Single}, Single{3e38f}},
       ItemFault::OutOfRange},
      {"the first fault is kept",
       "1E39",
       {Nothing{Nothing::Single}, Nothing{Nothing::Single}},
       ItemFault::OutOfRange},
      {"bytes that are not text are one item",
       std::string_view("\0\xff\x01 9", 5),
       {Single{0}, Single{9}},
       ItemFault::None},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    ItemReader reader = itemReaderFor(c.bytes);
    // The reads share one reader, so each starts where the previous one stopped, even after a
    // fault: 40000 fails as an integer and the next read still gives 7.
    for (const Read& read : c.reads) check(reader, read);
    // A later success does not clear the fault, and a later fault does not replace it: after 1E39
    // a read past the end still leaves OutOfRange.
    EXPECT_EQ(reader.fault, c.fault);
  }
}

TEST(ReadFileBytes, StopsAtTheEndByteAndReportsTheHostError) {
  ScratchDirectory directory;
  directory.write("with-end", "1 2\r\n\x1A garbage");
  directory.write("without-end", "1 2");
  // Old content shows that a read replaces the string rather than appending to it.
  std::string bytes = "old";
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("with-end"), bytes), 0);
  // The end byte itself is dropped along with everything after it, while the line end before it
  // stays.
  EXPECT_EQ(bytes, "1 2\r\n");
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("without-end"), bytes), 0);
  EXPECT_EQ(bytes, "1 2");
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("missing"), bytes), ENOENT);
  // The result is the host's error number: a directory gives EISDIR, and a path that goes through
  // a regular file, as in "with-end/x", gives ENOTDIR.
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.path(), bytes), EISDIR);
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("missing/x"), bytes), ENOENT);
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("with-end/x"), bytes), ENOTDIR);
}

TEST(ReadFileBytes, ReadsAHugeFileOnlyUpToTheLimit) {
  ScratchDirectory directory;
  directory.write("huge", "");
  // The added bytes read as zeros, not 1A, so only the limit can stop the reading.
  std::filesystem::resize_file(directory.file("huge"), 2 * MAX_READ_BYTES);  // sparse zeros
  std::string bytes;
  // Reaching the limit is not an error: the result is 0 and the string holds exactly the first
  // MAX_READ_BYTES bytes.
  EXPECT_EQ(readFileBytes(realFileSystem(), directory.file("huge"), bytes), 0);
  EXPECT_EQ(bytes.size(), MAX_READ_BYTES);
}

// A FIFO without a writer would block the opening, a device give endless or no bytes: each is
// refused at once, as a directory is.
TEST(ReadFileBytes, RefusesAnythingButARegularFileWithoutBlocking) {
  ScratchDirectory directory;
  // Mode 0600 lets the owner read the FIFO, so the refusal comes from the kind of file and not
  // from its permissions.
  ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
  std::string bytes = "old";
  for (std::string path :
       {directory.file("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
    EXPECT_EQ(readFileBytes(realFileSystem(), path, bytes), NOT_A_REGULAR_FILE) << path;
    // A refusal also empties the string, so the caller is not left with the bytes of an earlier
    // read.
    EXPECT_EQ(bytes, "");
  }
}

}  // namespace
