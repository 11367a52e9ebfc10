#pragma once
// The processors a command may spread its work over, and threads that leave the signals to the
// thread that started them.

#include <functional>
#include <thread>

// The processors this process may run on (its affinity, as taskset sets it); 1 where the system
// does not say.
unsigned usableProcessors();

// A thread running `work` with every signal blocked: an ending signal (Ctrl-C, a closed
// terminal) is taken by the command's own thread, which removes what it must before it ends.
std::thread startQuietThread(std::function<void()> work);
