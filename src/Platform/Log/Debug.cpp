/*
 * Passes each log message to standard error, if echo is on, and then to the registered listeners.
 * The three log calls all go through Emit and differ only in the type they hand it. Listeners, the
 * echo switch, the break hook and the break count share one DebugState, fetched through the
 * current Context on each call.
 */
#include "Platform/Log/Debug.h"

#include "Platform/Core/Context.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace Platform {
namespace {
struct DebugState {
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextToken = 1;
    bool echo = true;
    std::function<void()> breakHook;
    std::uint64_t breaks = 0;
};
DebugState& State() { return Context::Current().Get<DebugState>(); }

void Emit(LogType aType, std::string_view aMessage, const Object* aContext) {
    auto& s = State();
    if (s.echo) {
        const char* prefix = aType == LogType::Error ? "[error] " : aType == LogType::Warning ? "[warning] " : "";
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(aMessage.size()), aMessage.data());
    }
    if (s.listeners.empty()) return;
    LogEntry entry{aType, std::string(aMessage), aContext};
    // Snapshot: a listener may add or remove listeners.
    auto listeners = s.listeners;
    // Because this walks the copy, a listener removed by an earlier one still gets this entry, and
    // one added now first hears a later entry.
    for (auto& [token, listener] : listeners) {
        if (listener) listener(entry);
    }
}
} // namespace

void Debug::Log(std::string_view aMessage, const Object* aContext) { Emit(LogType::Log, aMessage, aContext); }
void Debug::LogWarning(std::string_view aMessage, const Object* aContext) { Emit(LogType::Warning, aMessage, aContext); }
void Debug::LogError(std::string_view aMessage, const Object* aContext) { Emit(LogType::Error, aMessage, aContext); }

void Debug::Break() {
    auto& s = State();
    ++s.breaks;
    if (s.breakHook) s.breakHook();
}

void Debug::SetBreakHook(std::function<void()> aHook) { State().breakHook = std::move(aHook); }
std::uint64_t Debug::BreakCount() { return State().breaks; }

int Debug::AddListener(Listener aListener) {
    auto& s = State();
    // Tokens count up from 1 and are not reused after a removal, so a stale token cannot remove a
    // newer listener.
    const int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(aListener));
    return token;
}

void Debug::RemoveListener(int aToken) {
    auto& v = State().listeners;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == aToken) {
            v.erase(it);
            return;
        }
    }
}

void Debug::SetEchoToStderr(bool aEcho) { State().echo = aEcho; }

} // namespace Platform
