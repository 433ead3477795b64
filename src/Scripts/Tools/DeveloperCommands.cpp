/*
 * The registry is one vector kept in the state of the current context, reached through S().
 * Running and listing first sweep out entries whose owner is gone, and commands then run from
 * copies, so an action may change the vector meanwhile. The cursor that InvokeNext leaves behind
 * is corrected on each erase, in the sweep and in Unregister alike.
 */
#include "Scripts/Tools/DeveloperCommands.h"

#include "Libraries/Hivekit/Utils/A.h"
#include "Platform/Core/Context.h"

#include <algorithm>

namespace Zumbrat {
namespace {

struct CommandsState {
    std::vector<DeveloperCommands::Command> commands;
    std::size_t next = 0; // where InvokeNext goes on
#ifdef NDEBUG
    bool developer = false;
#else
    bool developer = true;
#endif
};

CommandsState& S() { return Platform::Context::Current().Get<CommandsState>(); }

// Goes from the back, so an erase does not shift the indexes still to visit. An erase below the
// cursor pulls it back by one: with next = 3 and entry 1 dead, next becomes 2 and still points at
// the same command.
void DropDead(CommandsState& aState) {
    for (std::size_t i = aState.commands.size(); i-- > 0;) {
        if (aState.commands[i].owner.Lock()) continue;
        aState.commands.erase(aState.commands.begin() + static_cast<std::ptrdiff_t>(i));
        if (aState.next > i) --aState.next;
    }
}

// Runs aCommand with its owner held, so a command that destroys its owner finishes safely.
bool Run(const DeveloperCommands::Command& aCommand) {
    const Platform::Ref<Platform::Object> owner = aCommand.owner.Lock();
    // Calling an empty std::function would throw, so such a command counts as not run.
    if (!owner || !aCommand.action) return false;
    aCommand.action();
    return true;
}

template <class Match>
int InvokeWhere(Match aMatch) {
    // A command registered by an action here waits for the next call, while one unregistered by an
    // action still runs from the copy if its owner is alive.
    CommandsState& s = S();
    DropDead(s);
    // Over a copy: a command may register or unregister others.
    const std::vector<DeveloperCommands::Command> commands = s.commands;
    int ran = 0;
    for (const DeveloperCommands::Command& command : commands)
        if (aMatch(command) && Run(command)) ++ran;
    return ran;
}

} // namespace

void DeveloperCommands::Register(const Platform::Ref<Platform::Object>& aOwner, std::string aName,
                                 std::function<void()> aAction) {
    // Run needs a live owner, so a command without one could never act.
    if (!aOwner) return;
    S().commands.push_back({std::move(aName), Platform::WeakRef<Platform::Object>(aOwner), std::move(aAction)});
}

void DeveloperCommands::Unregister(const Platform::Object& aOwner) {
    // Only looks: an owner destroyed while the context ends must not bring the registry back.
    CommandsState* s = Platform::Context::FindInCurrent<CommandsState>();
    if (!s) return;
    for (std::size_t i = s->commands.size(); i-- > 0;) {
        const auto owner = s->commands[i].owner.Lock();
        // Entries whose owner no longer locks are erased as well, which covers an aOwner already
        // too far into its destruction to be locked.
        if (owner && owner.Get() != &aOwner) continue;
        s->commands.erase(s->commands.begin() + static_cast<std::ptrdiff_t>(i));
        if (s->next > i) --s->next;
    }
}

int DeveloperCommands::Invoke(std::string_view aName) {
    return InvokeWhere([aName](const Command& aCommand) { return aCommand.name == aName; });
}

int DeveloperCommands::Invoke(const Platform::Object& aOwner, std::string_view aName) {
    return InvokeWhere([&aOwner, aName](const Command& aCommand) {
        const auto owner = aCommand.owner.Lock();
        return aCommand.name == aName && owner && owner.Get() == &aOwner;
    });
}

bool DeveloperCommands::InvokeNext() {
    CommandsState& s = S();
    DropDead(s);
    if (s.commands.empty()) return false;
    // Wraps after the last command, or when erases left the cursor at the end: three commands run
    // as 0, 1, 2, 0.
    if (s.next >= s.commands.size()) s.next = 0;
    // Copied and stepped past before the run, because the action may reallocate the vector or
    // erase its own entry.
    const Command command = s.commands[s.next++];
    const auto owner = command.owner.Lock();
    A::Log("Developer command: " + command.name + " (" + (owner ? owner->name() : std::string()) + ")", "[Developer]");
    return Run(command);
}

std::vector<std::string> DeveloperCommands::List() {
    CommandsState& s = S();
    DropDead(s);
    std::vector<std::string> out;
    out.reserve(s.commands.size());
    // The owner is used without a test because DropDead has just removed the entries that fail to
    // lock.
    for (const Command& command : s.commands) out.push_back(command.name + " (" + command.owner.Lock()->name() + ")");
    return out;
}

bool DeveloperBuild::IsOn() { return S().developer; }
void DeveloperBuild::Set(bool aOn) { S().developer = aOn; }

} // namespace Zumbrat
