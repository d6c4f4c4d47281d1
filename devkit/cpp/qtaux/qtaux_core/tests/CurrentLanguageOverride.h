#pragma once

#include "input_validators/CurrentLanguage.h"

// Sets the process-wide language for the lifetime of a test and restores the previous one.
class CurrentLanguageOverride
{
public:
    explicit CurrentLanguageOverride(int code)
        : m_previous(CurrentLanguage::code())
    {
        CurrentLanguage::setCode(code);
    }
    ~CurrentLanguageOverride() { CurrentLanguage::setCode(m_previous); }
    CurrentLanguageOverride(const CurrentLanguageOverride &) = delete;
    CurrentLanguageOverride &operator=(const CurrentLanguageOverride &) = delete;

private:
    int m_previous;
};
