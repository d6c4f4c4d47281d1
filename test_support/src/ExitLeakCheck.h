#pragma once

// The leak check of a test binary, run at the end of its main rather than at process exit. Qt's threads are
// detached: QThread::wait() returns once run() is over, while the thread still frees its thread data on its
// way out, and the threads of Qt's global objects (D-Bus, the system proxy lookup, static thread pools) end
// only in static destruction. A check at exit races those ends and reports the data of a thread that was
// ending. So the check waits, at most a second, for every other thread but those to end, and then runs while
// the global objects and their threads are still there; a leak still ends the process with the sanitizer's
// exit code.
namespace ExitLeakCheck {

void run();

} // namespace ExitLeakCheck
