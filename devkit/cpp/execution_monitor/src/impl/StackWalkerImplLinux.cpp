#include "impl/StackWalkerImplLinux.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace execution_monitor_impl {

namespace {

static_assert(std::is_same_v<unw_context_t, ucontext_t>, "libunwind walks from a signal's ucontext_t");

QString demangled(const char *name)
{
    int status = 0;
    char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status != 0 || !text) {
        return QString::fromUtf8(name);
    }
    const QString result = QString::fromUtf8(text);
    std::free(text);
    return result;
}

StackFrame describeFrame(unw_cursor_t &cursor, unw_word_t address, bool isFaultingInstruction)
{
    StackFrame frame;
    frame.m_address = address;
    // A return address may already belong to the next function after a call that does not return.
    const unw_word_t lookupAddress = isFaultingInstruction || address == 0 ? address : address - 1;

    Dl_info info{};
    const bool found = dladdr(reinterpret_cast<void *>(lookupAddress), &info) != 0;
    if (found && info.dli_fname && *info.dli_fname) {
        frame.m_moduleName = QString::fromUtf8(info.dli_fname);
    }
    // libunwind reads the full symbol table, so functions that are not exported get their names too.
    std::array<char, 4096> name{};
    unw_word_t offset = 0;
    if (unw_get_proc_name(&cursor, name.data(), name.size(), &offset) == 0 && name[0] != '\0') {
        frame.m_functionName = demangled(name.data());
    } else if (found && info.dli_sname) {
        frame.m_functionName = demangled(info.dli_sname);
    }
    return frame;
}

QList<StackFrame> walkFrom(unw_context_t *context, bool fromSignal, int skipFrames, int maxFrames)
{
    unw_cursor_t cursor;
    if (unw_init_local2(&cursor, context, fromSignal ? UNW_INIT_SIGNAL_FRAME : 0) != 0) {
        return {};
    }
    QList<StackFrame> frames;
    for (int i = 0; i < maxFrames; ++i) {
        if (i > 0 && unw_step(&cursor) <= 0) {
            break;
        }
        if (i < skipFrames) {
            continue;
        }
        unw_word_t address = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &address) != 0) {
            break;
        }
        frames.append(describeFrame(cursor, address, fromSignal && i == 0));
    }
    return frames;
}

} // namespace

StackWalkerImplLinux::StackWalkerImplLinux(const ucontext_t *context)
{
    if (context) {
        std::memcpy(&m_context, context, sizeof(m_context));
        m_hasContext = true;
    }
}

QList<StackFrame> StackWalkerImplLinux::walk(int skipFrames, int maxFrames)
{
    if (m_hasContext) {
        return walkFrom(&m_context, true, skipFrames, maxFrames);
    }
    // The captured context stays valid while this frame is alive, which is the whole walk.
    unw_context_t ownContext;
    if (unw_getcontext(&ownContext) != 0) {
        return {};
    }
    return walkFrom(&ownContext, false, skipFrames, maxFrames);
}

} // namespace execution_monitor_impl
