/*
 * Plays one clip at a time. SetTrigger picks it, resolves its tracks to objects and shows time
 * zero; Update then advances the clock until the end. Both write through Apply, which pairs
 * _targets with the clip's tracks by index, so the clip and its targets must change together.
 */
#include "Platform/UI/UiAnimator.h"

#include "Platform/Core/Time.h"
#include "Platform/Log/Debug.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

void UiAnimator::SetTrigger(std::string_view aName) {
    const auto clip = std::find_if(clips.begin(), clips.end(), [&](const UiAnimClip& aC) { return aC.name == aName; });
    // Returns before any state changes, so a clip already playing carries on.
    if (clip == clips.end()) {
        Debug::LogWarning("UiAnimator \"" + name() + "\": no clip for the trigger \"" + std::string(aName) + "\"", this);
        return;
    }
    auto count = std::find_if(_counts.begin(), _counts.end(), [&](const auto& aP) { return aP.first == aName; });
    if (count == _counts.end()) _counts.emplace_back(std::string(aName), 1);
    else ++count->second;

    _clip = &*clip;
    _time = 0.0f;
    _length = 0.0f;
    _targets.clear();
    for (const UiAnimTrack& track : clip->tracks) {
        Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
        // A path that finds nothing still takes an empty slot, or later targets would shift onto
        // the wrong tracks.
        _targets.push_back(t ? t->gameObjectRef() : Ref<GameObject>{});
        // The longest track sets the length: last keys at 0.5 and 1.2 give 1.2.
        if (!track.curve.keys().empty()) _length = std::max(_length, track.curve.keys().back().time);
    }
    // Shows the starting values at once instead of waiting for the next Update.
    Apply();
}

std::string_view UiAnimator::playing() const { return _clip ? std::string_view(_clip->name) : std::string_view(); }

int UiAnimator::TriggerCount(std::string_view aName) const {
    for (const auto& [n, c] : _counts)
        if (n == aName) return c;
    return 0;
}

void UiAnimator::Update() {
    if (!_clip) return;
    _time += Time::deltaTime();
    const bool done = _time >= _length;
    // Makes the final Apply sample the end itself, however far the frame overshot. The clip is
    // cleared only afterwards, because Apply does nothing without one.
    if (done) _time = _length;
    Apply();
    if (done) _clip = nullptr;
}

void UiAnimator::Apply() {
    if (!_clip) return;
    for (std::size_t i = 0; i < _clip->tracks.size() && i < _targets.size(); ++i) {
        GameObject* target = _targets[i].Get();
        if (!target) continue;
        const UiAnimTrack& track = _clip->tracks[i];
        const float v = track.curve.Evaluate(_time);
        switch (track.property) {
        case UiAnimProperty::AnchoredX:
        case UiAnimProperty::AnchoredY:
            if (auto rect = target->GetComponent<RectTransform>()) {
                // Changes one axis and keeps the other, so separate X and Y tracks can drive the
                // same object.
                Vector2 p = rect->anchoredPosition();
                (track.property == UiAnimProperty::AnchoredX ? p.x : p.y) = v;
                rect->setAnchoredPosition(p);
            }
            break;
        case UiAnimProperty::Scale:
            target->transform().setLocalScale({v, v, v});
            break;
        case UiAnimProperty::RotationZ:
            // The track sets the whole rotation: the x and y angles become 0.
            target->transform().setLocalEulerAngles({0.0f, 0.0f, v});
            break;
        case UiAnimProperty::GroupAlpha:
            if (auto group = target->GetComponent<CanvasGroup>()) group->alpha = v;
            break;
        case UiAnimProperty::GraphicAlpha:
            if (auto graphic = target->GetComponent<Graphic>()) {
                Color c = graphic->color();
                c.a = v;
                graphic->setColor(c);
            }
            break;
        }
    }
}

} // namespace Platform::UI
