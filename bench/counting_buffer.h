#pragma once
// Standard output as a pipe's reader sees it, for the benchmarks of whole commands: the bytes
// counted and dropped.

#include <cstddef>
#include <streambuf>

struct CountingBuffer : std::streambuf {
  std::size_t bytes = 0;
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
  int overflow(int c) override {
    ++bytes;
    return c;
  }
};
