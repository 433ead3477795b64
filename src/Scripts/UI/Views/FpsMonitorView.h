#pragma once
// The frame-rate overlay: keeps the texts the monitor hands it and shows the rate text. Its Show
// and Hide do nothing; the game never creates it.
#include "Scripts/UI/Views/ViewBase.h"

#include <string>

namespace Zumbrat {

class FpsMonitorView : public ViewBase {
public:
    bool IsVisible = false;
    std::string Version;
    std::string Fps;
    std::string Values;

    void Show() override {}
    void Hide() override {}

    void SetFPS(const std::string& aText) { _text = aText; }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

} // namespace Zumbrat
