#pragma once
// The command line's standard output and error as streams, made at their first use: the
// interactive program, which never uses them, starts without setting up the standard iostreams.

#include <ostream>

// Streams that write straight through C's stdout and stderr, as std::cout and std::cerr do.
std::ostream& standardOutput();
std::ostream& standardError();
