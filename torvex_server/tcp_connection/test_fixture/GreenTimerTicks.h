#pragma once

// Returns true once the calling thread and every socket-worker thread have run a GreenTimer tick that began
// after the call, so every timer due at the current time has fired; false when that takes longer than the
// time-out. Work queued to a worker thread before the call has run by then as well.
bool waitForGreenTimerTicks(int timeoutMillis = 30000);
