#pragma once

// The process-wide language of the texts that validators and password grades show to users, as a
// language code: 0 German, 1 English, 3 French, 6 Russian, 7 Turkish, 9 Chinese. It starts as English
// and nothing in the programs changes it; tests choose another language through CurrentLanguageOverride.
class CurrentLanguage
{
public:
    static constexpr int German = 0;
    static constexpr int English = 1;
    static constexpr int French = 3;
    static constexpr int Russian = 6;
    static constexpr int Turkish = 7;
    static constexpr int Chinese = 9;

    static int code();

private:
    friend class CurrentLanguageOverride;
    static void setCode(int code);
};
