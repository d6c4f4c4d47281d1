#pragma once

#include <QSemaphore>

#include <memory>

// Every thread of the password pool waits until released, so that the password work queued meanwhile waits
// too; released at the latest on destruction.
class HeldPasswordPool
{
public:
    HeldPasswordPool();
    ~HeldPasswordPool();
    HeldPasswordPool(const HeldPasswordPool &) = delete;
    HeldPasswordPool &operator=(const HeldPasswordPool &) = delete;

    void release();

private:
    // Shared with the waiting threads, which may still leave it after the holder has gone.
    const std::shared_ptr<QSemaphore> m_hold = std::make_shared<QSemaphore>();
    int m_threads = 0;
};
