// Draws the UI over a cleared frame through SDL + GLES 3.0 and checks pixel colours by region: a
// plain image, a mask clipping its child, an image drawn only outside a mask (the inverted
// compare), and a label. Needs a display (Xvfb); without DISPLAY the test is skipped. Set
// STUBWERK_SCREENSHOT_DIR to keep the frame as a PPM.
#include "Platform/Render/CameraView.h"
#include "Platform/Render/FontAtlas.h"
#include "Platform/Render/GlesRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/GlesUiRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Mask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UiFactory.h"
#include "Platform/UI/UiPass.h"
#include "Platform/Window/SdlWindow.h"

#include "Platform/Window/DriverLeakGuard.h"
#include "Support/MachineSkip.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace Platform;
using namespace Platform::UI;

namespace {

class GlesUiRendererTest : public TestSupport::StaticsFixture {
protected:
    // Creation goes from the window to the two renderers, because GLES objects need the context
    // that comes with the open window. Each step asserts, so a failure ends the setup before
    // anything uses a missing part.
    void SetUp() override {
        StaticsFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) MACHINE_SKIP() << "no DISPLAY: the GLES window test needs an X server (e.g. Xvfb)";
        if (FontAtlas::FindDefaultFont().empty()) MACHINE_SKIP() << FontAtlas::MissingFontMessage();
        // The checks count pixels in fixed regions, so the window gets a fixed size, and no
        // multisampling blends the edges.
        WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        settings.resizable = false;
        settings.vsync = false;
        settings.samples = 0;
        const Result<void> opened = window.Open(settings);
        ASSERT_TRUE(opened) << opened.error();
        Result<std::unique_ptr<GlesRenderer>> created = GlesRenderer::Create();
        ASSERT_TRUE(created) << created.error();
        renderer = std::move(created).value();
        Result<std::unique_ptr<GlesUiRenderer>> ui = GlesUiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error();
        uiRenderer = std::move(ui).value();
    }
    // Releases in reverse order, the window last, since the renderers need its context to free
    // their GLES objects. This also runs after a skipped or failed SetUp, when the pointers may be
    // null and the window may not be open.
    void TearDown() override {
        uiRenderer.reset();
        renderer.reset();
        window.Close();
        StaticsFixture::TearDown();
    }

    // Counts the pixels of a rectangle (bottom-left origin, like the UI) matching aTest.
    template <class F>
    static int Count(const PixelBuffer& aImage, int aX0, int aY0, int aX1, int aY1, F aTest) {
        // Row 0 of the buffer is the top of the picture, so y is flipped: in a 240 high frame, y =
        // 12 reads row 227. The upper bounds are exclusive, so 12 to 58 covers 46 pixels.
        int n = 0;
        for (int y = aY0; y < aY1; ++y)
            for (int x = aX0; x < aX1; ++x) n += aTest(aImage.At(x, aImage.height - 1 - y)) ? 1 : 0;
        return n;
    }

    // aCorner counts from the parent's lower-left corner, so for a child of a mask it is relative
    // to that mask.
    Ref<Image> MakeImage(const char* aName, RectTransform& aParent, Vector2 aCorner, Vector2 aSize, Color aColor) {
        auto rect = UiFactory::CreateRect(aName, aParent, {{0.0f, 0.0f}, {0.0f, 0.0f}, aSize, aCorner, {0.0f, 0.0f}});
        auto image = rect->gameObject().AddComponent<Image>();
        image->setColor(aColor);
        return image;
    }

    // Draws an empty scene that only clears to black, then lays the UI over it after EndFrame, and
    // reads the pixels back last. Drawing the UI first would lose it to the clear.
    PixelBuffer DrawFrame() {
        const glm::ivec2 size = window.DrawableSize();
        renderer->BeginFrame(size.x, size.y);
        CameraView camera;
        camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        renderer->SubmitCamera(camera);
        renderer->EndFrame();
        UiDrawList list;
        UiPass::Build(list, glm::vec2(size));
        uiRenderer->Draw(list);
        PixelBuffer image;
        // An expectation rather than an assert, because gtest asserts need a function returning
        // void.
        EXPECT_TRUE(renderer->ReadPixels(image));
        // An unset or empty variable writes no file.
        if (const char* dir = std::getenv("STUBWERK_SCREENSHOT_DIR"); dir && *dir)
            image.WritePpm(std::string(dir) + "/ui_frame.ppm");
        return image;
    }

    TestSupport::DriverLeakGuard leakGuard; // first: outlives the window and renderers
    // Members are destroyed from the bottom up, so the renderers go before the window even where
    // TearDown has not reset them.
    SdlWindow window;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<GlesUiRenderer> uiRenderer;
};

// The limits leave room for rounding in the framebuffer, yet no pixel can pass for two of these
// colours.
bool IsRed(glm::u8vec4 aP) { return aP.x > 200 && aP.y < 40 && aP.z < 40; }
bool IsGreen(glm::u8vec4 aP) { return aP.y > 200 && aP.x < 40 && aP.z < 40; }
bool IsBlue(glm::u8vec4 aP) { return aP.z > 200 && aP.x < 40 && aP.y < 40; }
bool IsBlack(glm::u8vec4 aP) { return aP.x < 20 && aP.y < 20 && aP.z < 20; }
// Looser than the colour tests, so glyph edges that are only partly covered count too.
bool IsBright(glm::u8vec4 aP) { return aP.x > 160 && aP.y > 160 && aP.z > 160; }

TEST_F(GlesUiRendererTest, DrawsImagesMasksAndALabelOverTheScene) {
    auto canvas = UiFactory::CreateOverlayCanvas("Canvas");
    RectTransform& root = canvas->rectTransform();
    // A plain red square at (10, 10)-(60, 60).
    MakeImage("Red", root, {10.0f, 10.0f}, {50.0f, 50.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    // A mask (80, 10)-(130, 60), its graphic hidden, clipping a green child that reaches to 180.
    auto mask = MakeImage("Mask", root, {80.0f, 10.0f}, {50.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The image still marks the mask area but adds no white of its own to the frame.
    mask->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("Clipped", mask->rectTransform(), {0.0f, 0.0f}, {100.0f, 50.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // A mask (150, 100)-(200, 150) whose child covers (140, 90)-(240, 190) but draws only outside it.
    auto hole = MakeImage("Hole", root, {150.0f, 100.0f}, {50.0f, 50.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // Matters for the check below: the inside of this mask must stay black, and a visible white
    // graphic would fill it.
    hole->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    auto around = MakeImage("Around", hole->rectTransform(), {-10.0f, -10.0f}, {100.0f, 100.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    around->SetStencilComp(6.0f);
    // A white label in (10, 180)-(130, 230).
    auto labelRect = UiFactory::CreateRect("Label", root, {{0.0f, 0.0f}, {0.0f, 0.0f}, {120.0f, 50.0f}, {10.0f, 180.0f}, {0.0f, 0.0f}});
    auto label = labelRect->gameObject().AddComponent<Label>();
    label->setText("<b>01:30</b>");
    label->setFontSize(36.0f);

    const PixelBuffer image = DrawFrame();
    // The regions below are in pixels of a 320 wide frame, so they mean nothing at another
    // drawable size.
    ASSERT_EQ(image.width, 320);
    // The area of a region. Comparing a count with it demands that each single pixel matches: 46 *
    // 46 = 2116 for the red square.
    auto all = [](int aX0, int aY0, int aX1, int aY1) { return (aX1 - aX0) * (aY1 - aY0); };

    // Regions stay 2 px away from the shapes' edges, so the exact rounding of an edge does not
    // decide the result.
    EXPECT_EQ(Count(image, 12, 12, 58, 58, IsRed), all(12, 12, 58, 58));
    EXPECT_EQ(Count(image, 62, 12, 78, 58, IsBlack), all(62, 12, 78, 58));
    EXPECT_EQ(Count(image, 82, 12, 128, 58, IsGreen), all(82, 12, 128, 58)) << "inside the mask";
    // The child reaches to x = 80 + 100 = 180 and the mask ends at 130, so without clipping this
    // stretch would be green.
    EXPECT_EQ(Count(image, 132, 12, 180, 58, IsBlack), all(132, 12, 180, 58)) << "clipped by the mask";
    EXPECT_EQ(Count(image, 152, 102, 198, 148, IsBlack), all(152, 102, 198, 148)) << "the inverted image skips the mask";
    EXPECT_EQ(Count(image, 142, 92, 148, 188, IsBlue), all(142, 92, 148, 188)) << "and draws around it";
    // The corner up and right of the mask, so the image is seen to draw beyond it on that side
    // too.
    EXPECT_EQ(Count(image, 202, 152, 238, 188, IsBlue), all(202, 152, 238, 188));
    const int text = Count(image, 10, 180, 130, 230, IsBright);
    EXPECT_GT(text, 300) << "the label's glyphs";
    // The label's rect has 120 * 50 = 6000 pixels. More than 300 bright ones show that text was
    // drawn; fewer than 3000 rule out a solid block in place of glyphs.
    EXPECT_LT(text, all(10, 180, 130, 230) / 2);
    EXPECT_EQ(Count(image, 140, 195, 320, 240, IsBright), 0) << "nothing bright beside the label";
}

} // namespace
