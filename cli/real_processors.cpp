/*
 * Counts the processors in the calling thread's affinity mask, and starts threads under a briefly
 * filled signal mask that they inherit.
 */
#include <pthread.h>
#include <sched.h>

#include <csignal>

#include "cli/processors.h"

unsigned usableProcessors() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  // This also fails, giving 1, where the kernel's mask is larger than `cpu_set_t`.
  if (::sched_getaffinity(0, sizeof processors, &processors) != 0) return 1;
  int count = CPU_COUNT(&processors);
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

std::thread startQuietThread(std::function<void()> work) {
  // A new thread takes its mask from the thread that makes it.
  sigset_t all, before;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread;
  try {
    // Blocking inside `work` instead would leave a moment when the new thread could take a signal.
    thread = std::thread(std::move(work));
  } catch (...) {
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}
