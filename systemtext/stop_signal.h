// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace systemtext {

// While an object lives, an interrupt (SIGINT, Ctrl+C, Ctrl+Break) or a
// SIGTERM no longer ends the program: it is only noted, and the work asks
// for it between its steps, so that it can remove what it wrote beside and
// say what it did, in the normal course of the program rather than inside a
// handler. A signal the program was started to ignore stays ignored. Outside
// such an object, and once it is gone, the signals end the program as they
// always do. One at a time: they are the process's.
class CaughtStop {
 public:
  CaughtStop();
  ~CaughtStop();
  CaughtStop(const CaughtStop&) = delete;
  CaughtStop& operator=(const CaughtStop&) = delete;

  // The number of the signal that came (SIGINT for Windows' Ctrl+C and
  // Ctrl+Break), or 0.
  static int Caught();

  // The exit status of a program that stopped for `signal`, as a shell gives
  // one ended by it: 128 and the number, 130 for SIGINT, 143 for SIGTERM.
  static int ExitStatus(int signal);
};

#ifdef _WIN32
// What the console handler does with a control event (CTRL_C_EVENT, ...):
// true when it is noted and the program goes on. A seam for tests, which
// cannot send a console event to themselves alone.
bool TakeConsoleEvent(unsigned long event);
#endif

}  // namespace systemtext
