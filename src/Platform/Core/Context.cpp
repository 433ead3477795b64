#include "Platform/Core/Context.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Platform {
namespace {
// The only statics of the context itself: which context is current, and counters that hand out
// numbers (slot numbers per type, serials), none of which is state a reset could bring back.
Context* gCurrent = nullptr;
std::size_t gSlotCount = 0;
std::uint64_t gSerial = 0;
} // namespace

Context::Context() : _previous(gCurrent) { gCurrent = this; }

Context::~Context() {
    Reset();
    // Contexts normally end in reverse order of creation; one ended out of turn is unlinked, so
    // the innermost live context stays current and no link points at this one any more.
    if (gCurrent == this) {
        gCurrent = _previous;
        return;
    }
    for (Context* inner = gCurrent; inner != nullptr; inner = inner->_previous) {
        if (inner->_previous == this) {
            inner->_previous = _previous;
            return;
        }
    }
}

Context& Context::Current() {
    if (gCurrent == nullptr) {
        std::fputs("Platform::Context: engine state was used while no context exists; make a Platform::Context "
                   "first (main and the test support each make one)\n",
                   stderr);
        std::abort();
    }
    return *gCurrent;
}

Context* Context::CurrentOrNull() noexcept { return gCurrent; }

std::uint64_t Context::NewSerial() noexcept { return ++gSerial; }

std::size_t Context::NextSlotIndex() noexcept { return gSlotCount++; }

void* Context::Insert(std::size_t aIndex, Owner (*aMake)()) {
    if (aIndex >= _byIndex.size()) {
        _byIndex.resize(aIndex + 1, nullptr);
        _making.resize(aIndex + 1, false);
    }
    if (_making[aIndex]) {
        std::fputs("Platform::Context: a state asked for itself while it was being made\n", stderr);
        std::abort();
    }
    _making[aIndex] = true;
    Owner object(nullptr, nullptr);
    try {
        object = aMake();
    } catch (...) {
        _making[aIndex] = false;
        throw;
    }
    _making[aIndex] = false;
    // Filed after its constructor ran: whatever that constructor made comes first and is destroyed last.
    void* raw = object.get();
    _made.push_back({aIndex, std::move(object)});
    _byIndex[aIndex] = raw;
    return raw;
}

void Context::Reset() {
    while (!_made.empty()) {
        Made last = std::move(_made.back());
        _made.pop_back();
        // Unfiled before its destructor runs: a destructor that reaches for this state again
        // gets a fresh one (destroyed next) instead of a half-destroyed one.
        _byIndex[last.index] = nullptr;
        last.object.reset();
    }
}

} // namespace Platform
