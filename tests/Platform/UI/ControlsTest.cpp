/*
 * Puts a button, canvas groups and a slider into a real canvas and checks how they react. Each
 * button test starts with a fresh button over screen (0, 0)-(100, 100), made by the fixture.
 * Pointer calls only fill a queue, so nothing reacts until ProcessQueued runs, while setters show
 * their effect on tints and slider values at once.
 */
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UiFactory.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Platform;
using namespace Platform::UI;

namespace {

class ControlsTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Canvas::SetScreenSize({800.0f, 600.0f});
        canvas = UiFactory::CreateOverlayCanvas("Canvas");
        auto rect = UiFactory::CreateRect("Button", canvas->rectTransform(),
                                          {{0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
        image = rect->gameObject().AddComponent<Image>();
        button = rect->gameObject().AddComponent<Button>();
    }

    // Presses and releases pointer 0 at the button's centre without moving, so no drag can
    // interfere, then dispatches both events in one pass.
    void Click() {
        EventSystem::PointerDown(0, {50.0f, 50.0f});
        EventSystem::PointerUp(0, {50.0f, 50.0f});
        EventSystem::ProcessQueued();
    }

    Ref<Canvas> canvas;
    Ref<Image> image;
    Ref<Button> button;
};

TEST_F(ControlsTest, OnClickRunsOverASnapshotInAddOrder) {
    std::vector<int> order;
    UiEvent::Listener second;
    // The first click runs the listeners it started with, 1 and 2, and leaves 1 and 3. The second
    // click removes the already removed listener again, which must be harmless, and adds another 3
    // that does not run yet, hence {1, 3} and not {1, 3, 3}.
    button->onClick.AddListener([&] {
        order.push_back(1);
        // Removing a later listener and adding a new one during the invoke: both take effect next time.
        button->onClick.RemoveListener(second);
        button->onClick.AddListener([&] { order.push_back(3); });
    });
    second = button->onClick.AddListener([&] { order.push_back(2); });
    Click();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    Click();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(ControlsTest, InteractableOwnAndFromGroupsGatesClicksAndTints) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->setInteractable(false);
    Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->stateTint(), button->colors.disabledColor);
    button->setInteractable(true);
    EXPECT_EQ(image->stateTint(), button->colors.normalColor);

    // The group sits on the canvas, above the button, whose own flag is true again by now; the
    // group alone must block the click.
    auto group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Click();
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, PressedTintWhileHeld) {
    EventSystem::PointerDown(0, {50.0f, 50.0f});
    EventSystem::ProcessQueued();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->stateTint(), button->colors.pressedColor);
    // The release lies far outside the button, yet it must still end the press and restore the
    // tint.
    EventSystem::PointerUp(0, {500.0f, 500.0f});
    EventSystem::ProcessQueued();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->stateTint(), button->colors.normalColor);
}

TEST_F(ControlsTest, GroupAlphaMultipliesDownTheTree) {
    auto outer = canvas->gameObject().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    auto inner = button->gameObject().AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(button->gameObject()), 0.25f);
    // Cuts the walk up the tree at the inner group, so its own 0.5 is no longer multiplied by the
    // outer 0.5.
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(button->gameObject()), 0.5f);
    inner->setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(button->gameObject()), 0.5f);
}

TEST_F(ControlsTest, SliderClampsAndDrivesItsFill) {
    auto bar = UiFactory::CreateRect("Bar", canvas->rectTransform(), {{0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 20.0f}});
    // The fill stretches over the bar with no size delta, so its width is 200 times its
    // anchorMax.x, which the slider sets: 10 / 40 = 0.25 gives 50.
    auto fill = UiFactory::CreateRect("Fill", *bar, {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}});
    auto slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = fill;
    slider->setMaxValue(40.0f);
    slider->setValue(10.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->rect().width, 50.0f);
    slider->setValue(99.0f);
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    // NaN compares false with everything, so a plain clamp could let it through; it must land on
    // the lower bound.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    // An inverted or empty range shows nothing and never divides by zero.
    struct Row {
        float max, value, expectedValue;
    } rows[] = {{-5.0f, 3.0f, -5.0f}, {-5.0f, -9.0f, 0.0f}, {0.0f, 2.0f, 0.0f}};
    // The lower bound 0 is tested before the upper one. With max -5, the value 3 is not below 0
    // but is above -5, so it becomes -5, while -9 is below 0 and becomes 0.
    for (const Row& r : rows) {
        slider->setMaxValue(r.max);
        slider->setValue(r.value);
        EXPECT_FLOAT_EQ(slider->value(), r.expectedValue) << r.max << " " << r.value;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
        EXPECT_TRUE(std::isfinite(fill->anchorMax().x));
    }
}

} // namespace
