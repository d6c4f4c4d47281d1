#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

// Where a function was called from, for log entries written on the caller's behalf.
#if defined(__cpp_lib_source_location)
using CallerLocation = std::source_location;
#else
// The same interface from the compiler's built-ins, for toolchains whose library lacks std::source_location
// (clang 14 over libstdc++ 12, which builds the fuzz targets).
class CallerLocation
{
public:
    static constexpr CallerLocation current(const char *file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char *function = __builtin_FUNCTION())
    {
        return CallerLocation(file, line, function);
    }

    constexpr const char *file_name() const { return m_file; }
    constexpr unsigned line() const { return unsigned(m_line); }
    constexpr const char *function_name() const { return m_function; }

private:
    constexpr CallerLocation(const char *file, int line, const char *function)
        : m_file(file)
        , m_line(line)
        , m_function(function)
    {
    }

    const char *m_file;
    int m_line;
    const char *m_function;
};
#endif
