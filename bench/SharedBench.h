#pragma once

#include <memory>

// The set-up a program's benchmarks share (a server and its data, a certificate made once): built by the first
// benchmark that asks for it, kept for the others, and dropped by reset() in the program's shutdown, while the
// application object still exists.
template<typename Bench>
class SharedBench
{
public:
    Bench &get()
    {
        if (!m_bench)
            m_bench = std::make_unique<Bench>();
        return *m_bench;
    }
    void reset() { m_bench.reset(); }

private:
    std::unique_ptr<Bench> m_bench;
};
