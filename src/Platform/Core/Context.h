#pragma once
// The one owner of the process-wide state: every static facade of the platform, the framework,
// the game and the services (Time, Debug, PlayerLoop, KivEngine, KivDelayed, A, PlayerPrefs,
// Physics, Audio, caches, ...) keeps its state in the current Context instead of in statics.
//
// A state is a typed slot, made on first use by Get<T>() (T is default-constructed) and owned by
// the context; layers above the platform add their own slot types without the platform knowing
// them. Slots are destroyed in reverse order of creation, so a state made while another was
// being made (a dependency its constructor asked for) outlives it.
//
// `main` and the test support make one context before anything else runs, and destroying it
// (or Reset()) leaves nothing behind: the next use starts from a fresh process-like state.
// Contexts nest: a new one is current until it is destroyed, then the one before is again.
//
// Calling a facade while no context exists is a programming error: Current() reports it on
// standard error and aborts. Only the main thread uses the context.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The innermost live context; aborts with a clear message when there is none.
    static Context& Current();
    // The innermost live context, or null.
    static Context* CurrentOrNull() noexcept;

    // The slot of type T, made on first use.
    template <class T>
    T& Get();
    // The slot of type T if it exists now (never makes one).
    template <class T>
    T* Find() noexcept;
    // Find<T>() on the current context; null when there is no context either. For paths that
    // may run while state is torn down (destructors of scene objects).
    template <class T>
    static T* FindInCurrent() noexcept;

    // Destroys every slot, newest first; the context is then as good as a new one. A slot asked
    // for again while others are destroyed is made afresh and destroyed in turn.
    void Reset();
    // How many slots exist.
    std::size_t size() const noexcept { return _made.size(); }

    // A number never handed out before in this process. Identities that outlive a context (object
    // ids, device generations, world epochs) come from here, so a handle kept from an older
    // context never matches state of a newer one.
    static std::uint64_t NewSerial() noexcept;

private:
    using Destroy = void (*)(void*) noexcept;
    using Owner = std::unique_ptr<void, Destroy>;
    struct Made {
        std::size_t index;
        Owner object;
    };

    static std::size_t NextSlotIndex() noexcept;
    template <class T>
    static std::size_t SlotIndex() noexcept {
        // Slot numbers describe types, not run state: they are the same for every context.
        static const std::size_t index = NextSlotIndex();
        return index;
    }
    template <class T>
    static void DestroyAs(void* aObject) noexcept {
        delete static_cast<T*>(aObject);
    }
    template <class T>
    static Owner Make() {
        return Owner(std::make_unique<T>().release(), &DestroyAs<T>);
    }

    void* Insert(std::size_t aIndex, Owner (*aMake)());
    void* Lookup(std::size_t aIndex) const noexcept { return aIndex < _byIndex.size() ? _byIndex[aIndex] : nullptr; }

    std::vector<void*> _byIndex; // slot number -> object, null while not made
    std::vector<Made> _made;     // creation order
    std::vector<bool> _making;   // slot number -> its constructor is running
    Context* _previous = nullptr;
};

template <class T>
T& Context::Get() {
    if (void* found = Lookup(SlotIndex<T>())) return *static_cast<T*>(found);
    return *static_cast<T*>(Insert(SlotIndex<T>(), &Make<T>));
}

template <class T>
T* Context::Find() noexcept {
    return static_cast<T*>(Lookup(SlotIndex<T>()));
}

template <class T>
T* Context::FindInCurrent() noexcept {
    Context* current = CurrentOrNull();
    return current ? current->Find<T>() : nullptr;
}

} // namespace Platform
