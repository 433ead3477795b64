#pragma once
// The engine's log sink: three channels (normal, warning, error), each taking a text and an
// optional context object, plus a debug-break hook. Only the main thread logs.
// Output goes to standard error unless switched off; tests attach listeners to capture it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class Object;

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    const Object* context = nullptr; // observed, never owned
};

class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view aMessage, const Object* aContext = nullptr);
    static void LogWarning(std::string_view aMessage, const Object* aContext = nullptr);
    static void LogError(std::string_view aMessage, const Object* aContext = nullptr);

    // The debug break: counts, then calls the break hook if one is set (a debugger trap,
    // a test probe). Without a hook it does nothing else.
    static void Break();
    static void SetBreakHook(std::function<void()> aHook);
    static std::uint64_t BreakCount();

    // Listeners receive every entry in order. Returns a token for RemoveListener.
    static int AddListener(Listener aListener);
    static void RemoveListener(int aToken);

    // Whether entries are echoed to standard error (on by default).
    static void SetEchoToStderr(bool aEcho);
};

} // namespace Platform
