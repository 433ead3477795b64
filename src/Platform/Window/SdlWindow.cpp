/*
 * Creates an SDL window with a GL context and turns SDL's event queue into a list of WindowEvents
 * per poll. The SdlWindow methods pass straight through to Impl, which owns the SDL handles. Open
 * tries several context setups through TryCreate and keeps the first that works; PollEvents then
 * drains the queue through Translate, which uses MapKey, MouseToPixels and FingerSlot to convert
 * keys, mouse positions and fingers. Close undoes everything in reverse order and also runs at the
 * start of Open, after a failed Open and on destruction.
 */
#include "Platform/Window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Works on SDL keycodes, which follow the keyboard layout rather than the physical key position.
// Translate drops whatever maps to Unknown, so a new key reaches the game only once it has a case
// here.
KeyCode MapKey(SDL_Keycode aKey) {
    switch (aKey) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape; // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    case SDLK_r: return KeyCode::R;
    case SDLK_p: return KeyCode::P;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F2: return KeyCode::F2;
    case SDLK_F3: return KeyCode::F3;
    default: return KeyCode::Unknown;
    }
}

} // namespace

struct SdlWindow::Impl {
    ~Impl() { Close(); }

    Result<void> Open(const WindowSettings& aSettings);
    void Close();
    bool TryCreate(const WindowSettings& aSettings, int aSamples);
    void Translate(const SDL_Event& aEvent);
    glm::ivec2 DrawableSize() const;
    glm::vec2 MouseToPixels(int aX, int aY) const;
    int FingerSlot(std::int64_t aFinger, bool aCreate);
    std::span<const WindowEvent> PollEvents();

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoInitialised = false;
    bool _shouldClose = false;
    int _samples = 0;
    std::string _error;
    // Refilled by each PollEvents call; the span handed to the caller points into this vector, so
    // it holds only until the next poll.
    std::vector<WindowEvent> _frame;
    // SDL finger id per pointer id - 1 (0 = free).
    std::array<std::int64_t, 10> _fingers{};
    // FingerSlot goes by this flag rather than by the stored id, because an id stays behind in
    // _fingers after its finger lifts.
    std::array<bool, 10> _fingerUsed{};
};

SdlWindow::SdlWindow() : _impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is a complete type, since the unique_ptr must be able to delete it.
SdlWindow::~SdlWindow() = default;

Result<void> SdlWindow::Open(const WindowSettings& aSettings) { return _impl->Open(aSettings); }
bool SdlWindow::IsOpen() const { return _impl->_window != nullptr; }
void SdlWindow::Close() { _impl->Close(); }
std::span<const WindowEvent> SdlWindow::PollEvents() { return _impl->PollEvents(); }
void SdlWindow::SwapBuffers() {
    if (_impl->_window) SDL_GL_SwapWindow(_impl->_window);
}
glm::ivec2 SdlWindow::DrawableSize() const { return _impl->DrawableSize(); }
bool SdlWindow::ShouldClose() const { return _impl->_shouldClose; }
// Only raises the flag that ShouldClose reports; the window stays open until Close is called.
void SdlWindow::RequestClose() { _impl->_shouldClose = true; }
int SdlWindow::Samples() const { return _impl->_samples; }

Result<void> SdlWindow::Impl::Open(const WindowSettings& aSettings) {
    // Opening again first releases the previous window, context and subsystem, so their handles
    // are not overwritten and lost.
    Close();
    _error.clear();
    // One input path per device: touches must not also arrive as mouse clicks, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(std::string("no display available (") + SDL_GetError() + ")");
    }
    _videoInitialised = true;
    // EGL on X11 first, the same context path phones use; GLX as the fallback. The hint is read
    // when a window is created, so each attempt sets it before creating one.
    // Each path with the samples asked for first, then without them.
    const int wanted = aSettings.samples > 1 ? aSettings.samples : 0;
    for (const char* forceEgl : {"1", "0"}) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl);
        if (wanted > 0 && TryCreate(aSettings, wanted)) break;
        if (TryCreate(aSettings, 0)) break;
    }
    if (!_context) {
        // Gives the video subsystem back. Close leaves _error alone, so the message of the last
        // failed attempt is still there to return.
        Close();
        return Fail(_error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    SDL_GL_SetSwapInterval(aSettings.vsync ? 1 : 0);
    _samples = 0;
    // Reads back what the context really has, which can differ from the request. A failed query or
    // a count below 2 is reported as 0.
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &_samples) != 0 || _samples < 2) _samples = 0;
    // Cleared only once a window is open, so a quit request from an earlier window does not end
    // the new one.
    _shouldClose = false;
    _frame.reserve(64);
    return {};
}

// Makes one attempt at a window plus context. On success both handles are set; on failure both are
// null and _error says which step failed, so Open can simply try the next setup.
bool SdlWindow::Impl::TryCreate(const WindowSettings& aSettings, int aSamples) {
    // GL attributes are global to SDL and outlast a failed attempt. They are reset and set before
    // the window is created, because SDL picks the window's pixel format from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The UI pass masks with the stencil buffer.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, aSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, aSamples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (aSettings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= aSettings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // A zero or negative width or height is raised to 1.
    _window = SDL_CreateWindow(aSettings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(aSettings.width, 1), std::max(aSettings.height, 1), flags);
    if (!_window) {
        _error = std::string("the window could not be created (") + SDL_GetError() + ")";
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        _error = std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        // The window was created for this attempt's attributes and hint, so it goes too and the
        // next attempt starts from nothing.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    _error.clear();
    return true;
}

void SdlWindow::Impl::Close() {
    // The context goes before its window, and the window before the video subsystem it depends on.
    // Each step checks and clears its own handle or flag, so a repeated Close does nothing more
    // and the subsystem is quit once per successful init.
    if (_context) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_videoInitialised) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _videoInitialised = false;
    }
    // Fingers still down at this point may never report their release here, and their slots would
    // otherwise stay taken after the next Open.
    _fingerUsed.fill(false);
}

glm::ivec2 SdlWindow::Impl::DrawableSize() const {
    if (!_window) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

// Mouse positions come in window units from the top-left, and a high-DPI drawable can be larger
// than the window. For an 800x600 window with a 1600x1200 drawable, the mouse at (100, 50) gives
// (200, 1200 - 100) = (200, 1100).
glm::vec2 SdlWindow::Impl::MouseToPixels(int aX, int aY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    const glm::ivec2 d = DrawableSize();
    const float sx = static_cast<float>(d.x) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(d.y) / static_cast<float>(std::max(wh, 1));
    return {static_cast<float>(aX) * sx, static_cast<float>(d.y) - static_cast<float>(aY) * sy};
}

// Finds the slot a finger holds, or with aCreate gives it the lowest free one. Returns -1 for an
// unknown finger when aCreate is false, and when all ten slots are taken.
int SdlWindow::Impl::FingerSlot(std::int64_t aFinger, bool aCreate) {
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (_fingerUsed[i] && _fingers[i] == aFinger) return static_cast<int>(i);
    if (!aCreate) return -1;
    for (std::size_t i = 0; i < _fingers.size(); ++i)
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = aFinger;
            return static_cast<int>(i);
        }
    return -1;
}

void SdlWindow::Impl::Translate(const SDL_Event& aEvent) {
    switch (aEvent.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        _shouldClose = true;
        _frame.push_back(WindowEvent::Simple(WindowEventType::Quit));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        _frame.push_back(WindowEvent::Simple(WindowEventType::EnterBackground));
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        _frame.push_back(WindowEvent::Simple(WindowEventType::EnterForeground));
        break;
    case SDL_WINDOWEVENT:
        switch (aEvent.window.event) {
        // The size is asked for anew because the event carries window units, not drawable pixels.
        case SDL_WINDOWEVENT_SIZE_CHANGED: _frame.push_back(WindowEvent::Resize(DrawableSize())); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _frame.push_back(WindowEvent::Simple(WindowEventType::FocusLost)); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _frame.push_back(WindowEvent::Simple(WindowEventType::FocusGained)); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (aEvent.button.which == SDL_TOUCH_MOUSEID || aEvent.button.button != SDL_BUTTON_LEFT) break;
        _frame.push_back(WindowEvent::Pointer(
            aEvent.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown : WindowEventType::PointerUp, 0,
            MouseToPixels(aEvent.button.x, aEvent.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (aEvent.motion.which == SDL_TOUCH_MOUSEID) break;
        _frame.push_back(WindowEvent::Pointer(WindowEventType::PointerMove, 0, MouseToPixels(aEvent.motion.x, aEvent.motion.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const bool down = aEvent.type == SDL_FINGERDOWN;
        const int slot = FingerSlot(aEvent.tfinger.fingerId, down);
        // An eleventh finger gets no slot on touch-down, so its later moves and release are
        // dropped here as well.
        if (slot < 0) break;
        const glm::ivec2 d = DrawableSize();
        // SDL gives finger positions as fractions from the top-left. On a 1000x2000 drawable,
        // (0.25, 0.1) becomes (250, 1800).
        const glm::vec2 pos{aEvent.tfinger.x * static_cast<float>(d.x), (1.0f - aEvent.tfinger.y) * static_cast<float>(d.y)};
        const WindowEventType type = down ? WindowEventType::PointerDown
                                          : aEvent.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                                                        : WindowEventType::PointerMove;
        _frame.push_back(WindowEvent::Pointer(type, slot + 1, pos));
        // Freed after the event is queued, so the release still carries the finger's id; the next
        // new finger may then reuse that id.
        if (aEvent.type == SDL_FINGERUP) _fingerUsed[static_cast<std::size_t>(slot)] = false;
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key yields a single KeyDown.
        if (aEvent.key.repeat) break;
        const KeyCode key = MapKey(aEvent.key.keysym.sym);
        if (key == KeyCode::Unknown) break;
        _frame.push_back(WindowEvent::Key(aEvent.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp, key));
        break;
    }
    default: break;
    }
}

std::span<const WindowEvent> SdlWindow::Impl::PollEvents() {
    _frame.clear();
    // Without a window the SDL queue is left unread and the result is empty.
    if (!_window) return _frame;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
    return _frame;
}

} // namespace Platform
