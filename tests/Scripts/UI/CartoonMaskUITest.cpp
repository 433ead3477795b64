// The lobby's inverted mask image: it draws where the mask did not write.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Scripts/UI/CustomUI/CartoonMaskUI.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

// Puts the mask component and a plain image under one overlay canvas and compares their stencil
// overrides, which shows that NotEqual comes from the mask component and is not what an ordinary
// image starts with.
class CartoonMaskUITest : public TestSupport::StaticsFixture {};

TEST_F(CartoonMaskUITest, ComparesTheStencilNotEqualFromTheMomentItWakes) {
    auto canvas = Platform::UI::UiFactory::CreateOverlayCanvas("Canvas");
    auto rect = Platform::UI::UiFactory::CreateRect("Cut-out", canvas->rectTransform());
    auto mask = rect->gameObject().AddComponent<Zumbrat::CartoonMaskUI>();
    // Read straight after AddComponent with no frame run, so the override must already be set when
    // that call returns.
    EXPECT_EQ(mask->stencilCompOverride(), Platform::UI::StencilCompare::NotEqual);
    auto plain = Platform::UI::UiFactory::CreateRect("Plain", canvas->rectTransform())->gameObject().AddComponent<Platform::UI::Image>();
    EXPECT_EQ(plain->stencilCompOverride(), Platform::UI::StencilCompare::Disabled);
}

} // namespace
