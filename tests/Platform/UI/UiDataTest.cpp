// UI components read from data: a template with a rect layout, an image with a sprite asset, a
// label, a button whose target graphic is a reference inside the template, a display slider,
// a canvas group and an animator clip, instantiated under a canvas.
#include "Platform/Core/Time.h"
#include "Platform/Loading/Instantiate.h"
#include "Platform/Loading/Resources.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Resources/AssetRoot.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UiAnimator.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiTypes.h"
#include "Support/StaticsFixture.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Platform;
using namespace Platform::UI;

namespace {

// Gives each test an empty temporary asset root and a screen of fixed size, so a test writes its
// own JSON files and then loads them by resource path.
class UiDataTest : public TestSupport::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // Templates name their components by strings such as Platform.UI.Label, so the types are
        // registered before any test loads one.
        RegisterUiTypes();
        // Loads now resolve below the temporary folder: Resources/UI/Panel.template.json is loaded
        // as UI/Panel.
        AssetRoot::SetOverride(dir.path());
        // The expected rects depend on this size, since the panel stretches with the width of its
        // canvas.
        Canvas::SetScreenSize({800.0f, 600.0f});
    }
    void TearDown() override {
        // The override is static state and would otherwise still point at this test's folder when
        // the next test runs.
        AssetRoot::ClearOverride();
        StaticsFixture::TearDown();
    }
    // Writes one file below the asset root, creating its folders first and replacing an earlier
    // file of the same name. The stream is a temporary, so it is flushed and closed before the
    // function returns and a load can follow at once.
    void Write(const std::string& aRelative, std::string_view aText) {
        const auto path = dir.path() / aRelative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << aText;
    }

    TestSupport::TempDir dir{"stubwerk-ui"};
};

// Ids are what the ref fields point at: the button's targetGraphic is image 5 beside it, and the
// slider's fillRect is rect 7, which comes later in the text, in a child. References can therefore
// only be resolved once the whole tree has been read. The tangents of 5 equal the slope between
// the two keys, (1 - 0.5) / 0.1, so the scale grows in a straight line.
constexpr const char* kPanelTemplate = R"({
  "name": "Panel", "id": 1,
  "components": [
    {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                                     "sizeDelta": [-40, 120], "anchoredPosition": [0, 20, 0]}},
    {"type": "Platform.UI.Image", "id": 2, "fields": {"sprite": "UI/Sprites/panel", "type": "Sliced",
                                                      "color": [0.2, 0.4, 0.8, 0.9], "raycastTarget": false}},
    {"type": "Platform.UI.CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}},
    {"type": "Platform.UI.UiAnimator", "fields": {"clips": [{"name": "ReStart", "tracks": [
        {"path": "Title", "property": "Scale", "curve": [{"time": 0, "value": 0.5, "outTangent": 5},
                                                        {"time": 0.1, "value": 1, "inTangent": 5}]}]}]}}
  ],
  "children": [
    {"name": "Title", "id": 3, "components": [
      {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                       "sizeDelta": [300, 50]}},
      {"type": "Platform.UI.Label", "fields": {"text": "<b>LV.</b>4", "fontSize": 40, "alignment": "UpperLeft",
                                               "horizontalOverflow": "Overflow"}}]},
    {"name": "Play", "id": 4, "components": [
      {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 80]}},
      {"type": "Platform.UI.Image", "id": 5},
      {"type": "Platform.UI.Button", "fields": {"interactable": false, "targetGraphic": {"ref": 5},
                                                "colors": {"disabledColor": [0.5, 0.5, 0.5, 1]}}}]},
    {"name": "Bar", "id": 6, "components": [
      {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 20]}},
      {"type": "Platform.UI.Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5, "fillRect": {"ref": 7}}}],
     "children": [{"name": "Fill", "id": 7, "components": [
       {"type": "Platform.UI.RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}
  ]
})";

TEST_F(UiDataTest, TemplatesBuildLaidOutControls) {
    // Written under the path that the template's image names as its sprite. The test reads only
    // the sprite's own border, not the texture.
    Write("Resources/UI/Sprites/panel.asset.json",
          R"({"type": "Platform.UI.Sprite", "fields": {"texture": "UI/Atlas/ui_atlas", "rect": [0, 64, 48, 48], "border": [16, 16, 16, 16]}})");
    Write("Resources/UI/Panel.template.json", kPanelTemplate);
    auto canvas = UiFactory::CreateOverlayCanvas("Canvas");
    auto tpl = Resources::LoadTemplate("UI/Panel");
    ASSERT_TRUE(tpl);
    // The parent is given at once because the panel's anchors are measured against the canvas.
    auto panel = Instantiate(tpl, canvas->transform());
    ASSERT_TRUE(panel);

    auto rect = panel->GetComponent<RectTransform>();
    ASSERT_TRUE(rect);
    // The anchors span the canvas width, so the width is 800 - 40 = 760. Vertically they coincide,
    // so the height is the plain 120. The rect is relative to the pivot at the middle of the lower
    // edge, hence x = -380 and y = 0.
    EXPECT_EQ(rect->rect(), (Rect{-380.0f, 0.0f, 760.0f, 120.0f}));
    // Both vertical anchors lie on the canvas's lower edge at 0, and the anchored position lifts
    // the pivot by 20.
    EXPECT_FLOAT_EQ(rect->position().y, 20.0f);

    auto image = panel->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite());
    EXPECT_EQ(image->type(), ImageType::Sliced);
    EXPECT_EQ(image->sprite()->border, Vector4(16.0f));
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->alpha, 0.5f);

    auto title = panel->transform().Find("Title")->gameObject().GetComponent<Label>();
    // The label returns its text with the tags in place. They show only in the runs, here a bold
    // LV. and a plain 4.
    EXPECT_EQ(title->text(), "<b>LV.</b>4");
    EXPECT_EQ(title->alignment(), TextAnchor::UpperLeft);
    ASSERT_EQ(title->runs().size(), 2u);

    auto play = panel->transform().Find("Play")->gameObject().GetComponent<Button>();
    EXPECT_FALSE(play->interactable());
    // The reference has to lead to the image of this instance, the one on the same object as the
    // button.
    EXPECT_EQ(play->targetGraphic.Get(), play->GetComponent<Image>().Get());
    // The disabled tint is already on the image although no frame has run since the panel was
    // built.
    EXPECT_EQ(play->GetComponent<Image>()->stateTint(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    // Value 5 between 0 and 10 is half, so the slider moves the fill's right anchor from the 1 in
    // the data to 0.5.
    auto fill = panel->transform().Find("Bar/Fill")->gameObject().GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);

    auto animator = panel->GetComponent<UiAnimator>();
    animator->SetTrigger("ReStart");
    auto& titleTransform = panel->transform().Find("Title")->gameObject().transform();
    // The trigger applies the first key at once, before any frame has run.
    EXPECT_FLOAT_EQ(titleTransform.localScale().x, 0.5f);
    // Twelve frames make 0.2 s, twice the length of the clip, so the scale rests on the last key
    // and the animator has stopped.
    PlayerLoop::RunFrames(12, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(titleTransform.localScale().x, 1.0f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->TriggerCount("ReStart"), 1);
}

TEST_F(UiDataTest, AFieldOfTheWrongShapeIsRefusedWithItsName) {
    // Middle is not accepted as an alignment. One bad field fails the whole template, and the load
    // gives an empty result instead of a label with a default in its place.
    Write("Resources/UI/Bad.template.json", R"({"name": "Bad", "components": [
        {"type": "Platform.UI.Label", "fields": {"alignment": "Middle"}}]})");
    EXPECT_FALSE(Resources::LoadTemplate("UI/Bad"));
}

} // namespace
