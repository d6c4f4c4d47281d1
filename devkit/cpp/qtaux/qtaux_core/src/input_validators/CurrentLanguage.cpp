/*
 * Keeps the language code in one atomic, so threads may read it while another sets it.
 */
#include "input_validators/CurrentLanguage.h"

#include <atomic>

namespace {

std::atomic<int> g_languageCode{CurrentLanguage::English};

} // namespace

int CurrentLanguage::code()
{
    return g_languageCode.load(std::memory_order_relaxed);
}

void CurrentLanguage::setCode(int code)
{
    g_languageCode.store(code, std::memory_order_relaxed);
}
