// The yardstick of the start-up benchmark: a static program that prints the bytes it is given in
// LENDAXIS_BANNER (what the program prints up to its banner) and waits to be ended.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main() {
  if (const char* bytes = std::getenv("LENDAXIS_BANNER")) std::fputs(bytes, stdout);
  std::fflush(stdout);
  pause();
}
