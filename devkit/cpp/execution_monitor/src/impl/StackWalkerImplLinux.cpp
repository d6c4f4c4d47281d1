#include "impl/StackWalkerImplLinux.h"

#define UNW_LOCAL_ONLY
#include <libunwind.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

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

// The loader names the program itself as it was started (often a relative path); the kernel knows its
// full path.
QString moduleName(const Dl_info &info, const link_map *module)
{
    if (module && !module->l_prev) {
        std::array<char, 4096> path{};
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
        if (length > 0) {
            return QString::fromUtf8(path.data(), length);
        }
    }
    return info.dli_fname ? QString::fromUtf8(info.dli_fname) : QString();
}

// libunwind reads the full symbol table, so functions that are not exported get their names too. In a
// stripped library it may offer the nearest exported symbol instead, which names another function: such a
// name is only taken when it starts where the unwind information says the function starts.
bool procedureName(unw_cursor_t &cursor, unw_word_t address, std::array<char, 4096> &name)
{
    unw_word_t offset = 0;
    if (unw_get_proc_name(&cursor, name.data(), name.size(), &offset) != 0 || name[0] == '\0') {
        return false;
    }
    unw_proc_info_t procedure{};
    if (unw_get_proc_info(&cursor, &procedure) != 0 || procedure.start_ip == 0) {
        return true;
    }
    const unw_word_t symbolStart = address - offset;
    return symbolStart == procedure.start_ip || symbolStart == procedure.start_ip + 1;
}

StackFrame describeFrame(unw_cursor_t &cursor, unw_word_t address, bool isFaultingInstruction)
{
    StackFrame frame;
    frame.m_address = address;
    // A return address may already belong to the next function after a call that does not return.
    const unw_word_t lookupAddress = isFaultingInstruction || address == 0 ? address : address - 1;

    Dl_info info{};
    link_map *module = nullptr;
    const bool found =
        dladdr1(reinterpret_cast<void *>(lookupAddress), &info, reinterpret_cast<void **>(&module), RTLD_DL_LINKMAP)
        != 0;
    if (found) {
        frame.m_moduleName = moduleName(info, module);
    }
    std::array<char, 4096> name{};
    if (procedureName(cursor, address, name)) {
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
