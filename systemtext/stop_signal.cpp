// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/stop_signal.h"

#include <atomic>
#include <csignal>

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

namespace systemtext {
namespace {

// Written by the handler, read by the work: a lock-free atomic is one of
// the few things a signal handler may touch.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifdef _WIN32
std::atomic<bool> catching{false};

BOOL WINAPI ConsoleHandler(DWORD event) {
  return TakeConsoleEvent(event) ? TRUE : FALSE;
}
#else
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};
bool interruptTaken = false;
bool terminateTaken = false;

void NoteSignal(int signal) {
  caught.store(signal);
}

bool Take(int signal, struct sigaction& previous) {
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
    return false;
  }
  struct sigaction noting {};
  noting.sa_handler = NoteSignal;
  // The write under way goes on: a stop is for between files and blocks,
  // never a failed write.
  noting.sa_flags = SA_RESTART;
  sigemptyset(&noting.sa_mask);
  return sigaction(signal, &noting, nullptr) == 0;
}
#endif

}  // namespace

#ifdef _WIN32
bool TakeConsoleEvent(unsigned long event) {
  if (!catching.load() || (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)) {
    return false;
  }
  caught.store(SIGINT);
  return true;
}
#endif

CaughtStop::CaughtStop() {
  caught.store(0);
#ifdef _WIN32
  catching.store(true);
  SetConsoleCtrlHandler(ConsoleHandler, TRUE);
#else
  interruptTaken = Take(SIGINT, previousInterrupt);
  terminateTaken = Take(SIGTERM, previousTerminate);
#endif
}

CaughtStop::~CaughtStop() {
#ifdef _WIN32
  SetConsoleCtrlHandler(ConsoleHandler, FALSE);
  catching.store(false);
#else
  if (interruptTaken) {
    sigaction(SIGINT, &previousInterrupt, nullptr);
  }
  if (terminateTaken) {
    sigaction(SIGTERM, &previousTerminate, nullptr);
  }
#endif
}

int CaughtStop::Caught() {
  return caught.load();
}

int CaughtStop::ExitStatus(int signal) {
  return 128 + signal;
}

}  // namespace systemtext
