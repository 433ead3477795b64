#pragma once
// CustomPostProcessing: a full-screen material pass on the camera of its object. While it is
// enabled the camera draws into an offscreen image, which the renderer then copies to the screen
// through `material`: its colour multiplies the image and its float "_Saturation" (1 when not
// set) mixes it toward its own grey. Without a material the copy is plain, and one warning says
// so. Materials are code values, so a data file places the component and code gives it its
// material (SetMaterial). Declared outside the game's namespace: data files name it
// "CustomPostProcessing".
#include "Platform/Core/Ref.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Material.h"
#include "Platform/Scene/Behaviour.h"

#include <memory>

class CustomPostProcessing : public Platform::Behaviour {
public:
    std::shared_ptr<Platform::Material> material;

    // Gives the pass another material (none for a plain copy); takes effect at once while enabled.
    void SetMaterial(std::shared_ptr<Platform::Material> aMaterial);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Platform::Ref<Platform::Camera> _camera;
    bool _warnedNoMaterial = false;
    bool _warnedNoCamera = false;
};
