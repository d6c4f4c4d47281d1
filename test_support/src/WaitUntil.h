#pragma once

#include <functional>

// QTest::qWaitFor's contract (true once the condition holds, false when the time-out passed first), but the wait
// ends as soon as an event lets the condition change: qWaitFor sleeps 10 ms between its looks, which a test
// that talks to a peer process pays on every exchange. A condition that no event of this thread changes (another
// thread's flag) is still looked at every 10 ms.
[[nodiscard]] bool waitUntil(const std::function<bool()> &condition, int timeoutMillis = 5000);
