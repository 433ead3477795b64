/*
 * Checks which renderers a frame hands to the backend, in what order and with what contents, and
 * that state kept between frames never shows in the result. Tests build a scene, change it, call
 * RenderFrame or run the player loop, and then read the draws the null backend recorded for that
 * frame. Boxes are mostly told apart by world position, taken from the last column of the model
 * matrix. The larger tests compare the draws with a plain sort or a plain visibility test written
 * here, which has to follow the same rules as the renderer.
 */
#include "Platform/Core/Context.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MaterialPropertyBlock.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/SceneRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class SceneRendererTest : public TestSupport::StaticsFixture {
protected:
    // The size function gives the frame 320 by 200 and so the cameras an aspect of 1.6. An install
    // without one falls back to another size, as the last test shows.
    void SetUp() override {
        StaticsFixture::SetUp();
        SceneRenderer::Install(backend, [] { return glm::ivec2(320, 200); });
    }

    // AddComponent comes before the material is set, so the box's queue changes once the renderer
    // already exists. Tests that count sorts use MakeBoxWith for their pieces, which takes a
    // material whose queue is already set.
    Ref<MeshRenderer> MakeBox(const char* aName, int aQueue, const Vector3& aPosition = Vector3(0.0f)) {
        auto object = GameObject::Create(aName);
        object->transform().setPosition(aPosition);
        object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
        auto renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->setRenderQueue(aQueue);
        renderer->setSharedMaterial(material);
        return renderer;
    }
    // A box drawn with a material made before (so no material's queue changes as it is made).
    Ref<MeshRenderer> MakeBoxWith(const std::shared_ptr<Material>& aMaterial, const Vector3& aPosition) {
        auto object = GameObject::Create("Box");
        object->transform().setPosition(aPosition);
        object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
        auto renderer = object->AddComponent<MeshRenderer>();
        renderer->setSharedMaterial(aMaterial);
        return renderer;
    }
    static std::shared_ptr<Material> MaterialIn(int aQueue) {
        auto material = std::make_shared<Material>();
        material->setRenderQueue(aQueue);
        return material;
    }
    // Cameras look along +Z until turned. The x offset doubles as a mark by which the depth order
    // test recognises each one.
    Ref<Camera> MakeCamera(float aDepth, float aX) {
        auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->depth = aDepth;
        camera->transform().setPosition({aX, 0.0f, 0.0f});
        return camera;
    }

    // Boxes far out of every view test camera's sight, so the scene is large enough to be split
    // into many cells.
    void AddFarField() {
        // A grid of 30 columns by 20 rows, 4 apart, split into two blocks: x from 0 to 60 moves to
        // -520 to -460, and x from 64 to 116 moves to 464 to 516. z runs from -40 to 36, so the
        // boxes lie far to the side of a camera near the origin.
        for (int i = 0; i < 600; ++i) {
            const float x = static_cast<float>(i % 30) * 4.0f;
            const float z = static_cast<float>(i / 30) * 4.0f;
            MakeBox("Far", Material::kGeometryQueue, {x > 60.0f ? x + 400.0f : x - 520.0f, 0.0f, z - 40.0f});
        }
    }
    // Counts instead of searching, so a box submitted twice shows up as 2. The comparison is
    // exact, which works because a box without a parent carries its set position unchanged into
    // the matrix. It reads the fixture's backend, not the one inside a ShadowingRenderer.
    int DrawnAt(const Vector3& aPosition) const {
        int n = 0;
        for (const MeshDraw& m : backend.Meshes()) n += glm::vec3(m.model[3]) == aPosition ? 1 : 0;
        return n;
    }

    NullRenderer backend;
};

// The null renderer, with shadows that fall round a fixed focus.
class ShadowingRenderer final : public IRenderer {
public:
    // Ten units ahead of a camera at the origin, so the shadows fall inside its view.
    glm::vec3 focus{0.0f, 0.0f, 10.0f};
    float radius = 5.0f;
    NullRenderer inner;

    // Returning true tells the scene renderer that shadows matter within this sphere, which is the
    // same for any camera here. The other calls pass straight on to the null renderer, so recorded
    // draws are read from inner.
    bool ShadowReach(const CameraView&, glm::vec3& aFocus, float& aRadius) const override {
        aFocus = focus;
        aRadius = radius;
        return true;
    }
    std::string_view Name() const override { return "shadowing"; }
    MeshHandle CreateMesh(const MeshData& aMesh) override { return inner.CreateMesh(aMesh); }
    void DestroyMesh(MeshHandle aMesh) override { inner.DestroyMesh(aMesh); }
    MeshHandle Primitive(PrimitiveShape aShape) const override { return inner.Primitive(aShape); }
    TextureHandle CreateTexture(const TextureData& aTexture) override { return inner.CreateTexture(aTexture); }
    void DestroyTexture(TextureHandle aTexture) override { inner.DestroyTexture(aTexture); }
    void SetLight(const LightSettings& aLight) override { inner.SetLight(aLight); }
    const LightSettings& Light() const override { return inner.Light(); }
    void BeginFrame(int aWidth, int aHeight) override { inner.BeginFrame(aWidth, aHeight); }
    void SubmitCamera(const CameraView& aCamera) override { inner.SubmitCamera(aCamera); }
    void SubmitMesh(const MeshDraw& aDraw) override { inner.SubmitMesh(aDraw); }
    void SubmitLine(const LineDraw& aLine) override { inner.SubmitLine(aLine); }
    void SubmitQuad(const ScreenQuad& aQuad) override { inner.SubmitQuad(aQuad); }
    void SubmitText(const ScreenText& aText) override { inner.SubmitText(aText); }
    void EndFrame() override { inner.EndFrame(); }
    float MeasureText(std::string_view aText, float aPixelSize) const override { return inner.MeasureText(aText, aPixelSize); }
    const RenderStats& LastFrameStats() const override { return inner.LastFrameStats(); }
    bool ReadPixels(PixelBuffer& aOut) override { return inner.ReadPixels(aOut); }
};

// Goes through the loop and not through RenderFrame, so it also shows that Install has hooked the
// drawing into the loop.
TEST_F(SceneRendererTest, OneFrameOfThePlayerLoopDrawsTheScene) {
    MakeCamera(0.0f, 0.0f);
    MakeBox("Box", Material::kGeometryQueue);
    PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_EQ(backend.FramesEnded(), 1u);
    EXPECT_EQ(backend.FrameWidth(), 320);
    EXPECT_EQ(backend.LastFrameStats().cameras, 1u);
    EXPECT_EQ(backend.LastFrameStats().meshes, 1u);
    EXPECT_EQ(backend.RejectedSubmissions(), 0u);
}

// With no camera in the scene nothing is culled, so only the enabled and active states decide. The
// child is active itself, but its parent is not, which must hide it too.
TEST_F(SceneRendererTest, SubmitsOnlyEnabledRenderersOnActiveObjects) {
    auto shown = MakeBox("Shown", Material::kGeometryQueue, {1, 0, 0});
    auto disabled = MakeBox("Disabled", Material::kGeometryQueue, {2, 0, 0});
    auto inactive = MakeBox("Inactive", Material::kGeometryQueue, {3, 0, 0});
    auto child = MakeBox("Child", Material::kGeometryQueue, {4, 0, 0});
    child->transform().SetParent(&inactive->transform());
    disabled->setEnabled(false);
    inactive->gameObject().SetActive(false);
    // Enabled and on an active object, but without a filter it has no mesh, so it must add nothing
    // to either count below.
    auto unfiltered = GameObject::Create("NoFilter")->AddComponent<MeshRenderer>();

    SceneRenderer::RenderFrame();
    ASSERT_EQ(backend.Meshes().size(), 1u);
    EXPECT_EQ(glm::vec3(backend.Meshes()[0].model[3]), Vector3(1, 0, 0));

    // Turning them back on brings them back the next frame; destroying one drops it.
    disabled->setEnabled(true);
    inactive->gameObject().SetActive(true);
    Object::DestroyImmediate(shown->gameObject());
    // Back come the disabled box, the inactive one and, through it, the child: 3 draws, with the
    // destroyed one gone.
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 3u);
}

// The outline travels as a flag and a colour on the box's own draw, so the mesh count stays at 2
// while the outline count is 1.
TEST_F(SceneRendererTest, ASwitchedOnOutlineIsSubmittedInItsColourAndASwitchedOffOneIsNot) {
    MakeCamera(0.0f, 0.0f);
    auto outlined = MakeBox("Outlined", Material::kGeometryQueue, {1, 0, 5});
    auto plain = MakeBox("Plain", Material::kGeometryQueue, {-1, 0, 5});
    auto outline = outlined->gameObject().AddComponent<Outline>();
    outline->setTarget(outlined);
    outline->setFrontColor({1, 1, 1, 1});
    outline->setFrontEnabled(true);
    auto off = plain->gameObject().AddComponent<Outline>();
    off->setTarget(plain);
    off->setFrontEnabled(false);

    SceneRenderer::RenderFrame();
    ASSERT_EQ(backend.Meshes().size(), 2u);
    EXPECT_EQ(backend.LastFrameStats().outlines, 1u);
    for (const MeshDraw& d : backend.Meshes()) {
        const bool isOutlined = glm::vec3(d.model[3]) == Vector3(1, 0, 5);
        EXPECT_EQ(d.outline, isOutlined);
        if (isOutlined) {
            EXPECT_EQ(d.outlineColor, glm::vec4(1.0f));
        }
    }

    // Switched off (and a destroyed one) leaves no outline the next frame.
    outline->setFrontEnabled(false);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.LastFrameStats().outlines, 0u);
    outline->setFrontEnabled(true);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.LastFrameStats().outlines, 1u);
    // Destroyed while still switched on, so its outline has to leave the renderer along with the
    // component.
    Object::DestroyImmediate(*outline);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.LastFrameStats().outlines, 0u);
}

TEST_F(SceneRendererTest, TransparentQueuesFollowOpaqueOnesInQueueThenEnableOrder) {
    auto glass = MakeBox("Glass", Material::kTransparentQueue, {1, 0, 0});
    MakeBox("Ground", Material::kGeometryQueue, {2, 0, 0});
    MakeBox("Overlay", 4000, {3, 0, 0});
    MakeBox("Rock", Material::kGeometryQueue, {4, 0, 0});
    auto faded = MakeBox("Faded", Material::kGeometryQueue, {5, 0, 0});
    faded->material()->SetTransparent(); // the props' switch, on the renderer's own copy

    SceneRenderer::RenderFrame();
    const auto& meshes = backend.Meshes();
    ASSERT_EQ(meshes.size(), 5u);
    // Ground and Rock share the lowest queue and come in enable order. Glass and Faded share the
    // transparent queue, where Glass was enabled first. Overlay was made third, but its queue of
    // 4000 puts it last.
    const float expectedX[] = {2, 4, 1, 5, 3};
    const bool expectedTransparent[] = {false, false, true, true, true};
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_EQ(meshes[i].model[3].x, expectedX[i]) << i;
        EXPECT_EQ(meshes[i].transparent, expectedTransparent[i]) << i;
    }
    EXPECT_EQ(glass->sharedMaterial()->renderQueue(), Material::kTransparentQueue);
}

TEST_F(SceneRendererTest, AQueueOrMaterialChangeAfterAFrameReordersTheNext) {
    auto first = MakeBox("First", Material::kGeometryQueue, {1, 0, 0});
    auto second = MakeBox("Second", Material::kGeometryQueue, {2, 0, 0});
    auto third = MakeBox("Third", Material::kGeometryQueue, {3, 0, 0});
    // Each call draws a new frame and returns the x marks in draw order, so every check below also
    // carries the scene one frame further.
    auto order = [&] {
        SceneRenderer::RenderFrame();
        std::vector<float> xs;
        for (const MeshDraw& m : backend.Meshes()) xs.push_back(m.model[3].x);
        return xs;
    };
    EXPECT_EQ(order(), (std::vector<float>{1, 2, 3}));
    // The shared material edited in place, the renderer's own copy edited, a material swapped.
    first->sharedMaterial()->setRenderQueue(Material::kGeometryQueue + 1);
    // Boxes 1, 2 and 3 now stand at +1, 0 and 0 above the geometry queue. The next edit makes that
    // +1, +2 and 0, which gives 3, 1, 2.
    EXPECT_EQ(order(), (std::vector<float>{2, 3, 1}));
    second->material()->setRenderQueue(Material::kGeometryQueue + 2);
    EXPECT_EQ(order(), (std::vector<float>{3, 1, 2}));
    auto late = std::make_shared<Material>();
    late->setRenderQueue(4000);
    third->setSharedMaterial(late);
    // The third box is now in queue 4000 and goes last, while the other two keep their +1 and +2.
    EXPECT_EQ(order(), (std::vector<float>{1, 2, 3}));
    // "_Surface" alone keeps the queue but blends.
    first->sharedMaterial()->SetFloat("_Surface", 1.0f);
    // The first box now blends and still comes first: the order goes by the queue number and not
    // by the transparent flag.
    EXPECT_EQ(order(), (std::vector<float>{1, 2, 3}));
    EXPECT_TRUE(backend.Meshes()[0].transparent);
}

// Enables and disables are followed where they sit in the kept order; the order is still the
// one a fresh sort gives (queue, then enable order) after any mix of changes, each renderer in
// view drawn once.
TEST_F(SceneRendererTest, TheKeptDrawOrderIsAFreshSortsAfterEveryChangeOfTheEnabledList) {
    MakeCamera(0.0f, 0.0f);
    // The far boxes do not show up among the draws, but they are enabled and belong to the kept
    // order, so changes have to be followed among hundreds of neighbours.
    AddFarField();
    // Two materials share the first queue, so a place in the order must depend on the queue and
    // not on which material it is.
    const std::shared_ptr<Material> queues[] = {MaterialIn(Material::kGeometryQueue), MaterialIn(Material::kGeometryQueue),
                                                MaterialIn(Material::kGeometryQueue + 450), MaterialIn(Material::kTransparentQueue)};
    const std::shared_ptr<Material> unused = MaterialIn(Material::kGeometryQueue + 100); // a queue nothing uses yet
    struct Piece {
        Ref<MeshRenderer> renderer;
        int id = 0;
        bool behind = false;
    };
    std::vector<Piece> pieces;
    int nextId = 0;
    // The fixed seed makes a failure repeat with the same standard library. Another library may
    // turn the engine's output into other picks, as the standard leaves the distribution's method
    // open.
    std::mt19937 random(11);
    const auto pick = [&random](std::size_t aCount) { return std::uniform_int_distribution<std::size_t>(0, aCount - 1)(random); };
    // Each piece's id in its depth: in front at z = 10 + id / 100, behind the camera at -z.
    const auto place = [](Piece& aPiece) {
        // Ids are not reused, so each piece has a depth of its own and the position lists below
        // identify pieces without doubt. Piece 123 stands at x = 123 % 7 - 3 = 1 and z = 11.23.
        const float z = 10.0f + 0.01f * static_cast<float>(aPiece.id);
        aPiece.renderer->transform().setPosition({static_cast<float>(aPiece.id % 7) - 3.0f, 0.0f, aPiece.behind ? -z : z});
    };
    const auto add = [&](const std::shared_ptr<Material>& aMaterial) {
        Piece piece{MakeBoxWith(aMaterial, Vector3(0.0f)), nextId++, false};
        place(piece);
        pieces.push_back(piece);
    };
    for (int i = 0; i < 120; ++i) add(queues[pick(std::size(queues))]);
    // Each change picks a piece (or makes one).
    using Change = void (*)(Piece&);
    // The loop below picks by index and treats two entries specially: 2 destroys the piece and 4
    // changes its queue. Those two must keep their places if the list is edited.
    const Change changes[] = {
        [](Piece& p) { p.renderer->setEnabled(!p.renderer->enabled()); },
        [](Piece& p) { p.renderer->gameObject().SetActive(!p.renderer->gameObject().activeSelf()); },
        [](Piece& p) { Object::DestroyImmediate(p.renderer->gameObject()); },
        [](Piece& p) { p.renderer->setEnabled(false), p.renderer->setEnabled(true); }, // to the end of its queue
        [](Piece& p) { p.renderer->material()->setRenderQueue(p.renderer->renderQueue() == Material::kGeometryQueue ? Material::kTransparentQueue : Material::kGeometryQueue); },
        [](Piece& p) { p.behind = !p.behind; },
    };
    // Read once the scene is built, so the limit at the end covers only sorts made from here on:
    // fewer than 400 / 4 = 100, though a frame can bring up to five changes.
    const std::uint64_t sortsBefore = SceneRenderer::SortCount();
    int frames = 0;
    for (int frame = 0; frame < 400; ++frame) {
        // 0 to 5 changes a frame. A frame with none has to draw the kept order as it was.
        const std::size_t count = pick(6);
        for (std::size_t c = 0; c < count; ++c) {
            // Six changes plus two spare numbers: picks of 6 and 7, a quarter of them, make a new
            // piece. Only one pick in eight destroys one, so the scene grows over the run.
            const std::size_t what = pick(std::size(changes) + 2);
            if (what >= std::size(changes) || pieces.empty()) {
                // A new piece, now and then in a queue nothing else uses yet.
                add(pick(40) == 0 ? unused : queues[pick(std::size(queues))]);
                continue;
            }
            // Queue changes are rarer than enables and disables, as in play.
            if (what == 4 && pick(8) != 0) continue;
            const std::size_t at = pick(pieces.size());
            // A destroyed piece leaves the list right away, since its renderer may not be used
            // again. The others are placed anew after any change, though only the one that flips
            // behind gives a different position.
            changes[what](pieces[at]);
            if (what == 2) pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(at));
            else place(pieces[at]);
        }
        SceneRenderer::RenderFrame();
        ++frames;
        std::vector<const Piece*> expected;
        for (const Piece& p : pieces) {
            if (p.renderer->isActiveAndEnabled() && !p.behind) expected.push_back(&p);
        }
        // The rule the kept order has to match: queue first, then the enable sequence. Switching a
        // renderer off and on gives it a later number, so it moves behind its equals.
        std::sort(expected.begin(), expected.end(), [](const Piece* a, const Piece* b) {
            const int qa = a->renderer->renderQueue();
            const int qb = b->renderer->renderQueue();
            return qa != qb ? qa < qb : a->renderer->enableSequence() < b->renderer->enableSequence();
        });
        std::vector<Vector3> want;
        for (const Piece* p : expected) want.push_back(p->renderer->transform().position());
        std::vector<Vector3> drawn;
        for (const MeshDraw& m : backend.Meshes()) drawn.emplace_back(m.model[3]);
        // Comparing whole lists catches a wrong order, a missing piece and a double draw at once.
        // The assertion ends the test at the first bad frame, because later frames build on it.
        ASSERT_EQ(drawn, want) << "frame " << frame;
    }
    // Most changes were followed in place: sorting whole is the exception.
    EXPECT_LT(SceneRenderer::SortCount() - sortsBefore, static_cast<std::uint64_t>(frames / 4));
}

// What makes the order sorted whole again, and what is followed in place.
TEST_F(SceneRendererTest, OnlyAChangeTheKeptOrderCannotFollowSortsItAgain) {
    // Refs of destroyed boxes stay in this list, apart from the one the step itself pops, so the
    // index numbers used by later steps keep their meaning.
    std::vector<Ref<MeshRenderer>> boxes;
    const auto opaque = MaterialIn(Material::kGeometryQueue);
    const auto transparent = MaterialIn(Material::kTransparentQueue);
    const auto other = MaterialIn(Material::kGeometryQueue + 100);
    const auto add = [&](const std::shared_ptr<Material>& aMaterial) {
        // x is the index at the time of making, so living boxes all have different positions.
        boxes.push_back(MakeBoxWith(aMaterial, {static_cast<float>(boxes.size()), 0, 0}));
    };
    // Each of the 40 gets a material of its own: odd indices in the geometry queue, even ones in
    // the transparent queue. Editing the queue on box 9's material therefore moves just that box.
    for (int i = 0; i < 40; ++i) add(MaterialIn(i % 2 ? Material::kGeometryQueue : Material::kTransparentQueue));
    // Builds the order once outside the counted steps, so the first step does not pay for the new
    // scene.
    SceneRenderer::RenderFrame();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool sorts;
    };
    // The steps build on one another and must run in this order. Box 8 starts transparent and
    // takes box 7's opaque material while enabled, so its place is wrong and a sort is due; box 6
    // gets the same while disabled, when it has no place to be wrong. Three new boxes still fit
    // in, 40 do not. The last step destroys 30 boxes, every second one from index 12 to 70, and
    // gaps alone need no sort.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"one disabled", [&] { boxes[3]->setEnabled(false); }, false},
        {"one destroyed", [&] { Object::DestroyImmediate(boxes[4]->gameObject()); }, false},
        {"one enabled again", [&] { boxes[3]->setEnabled(true); }, false},
        {"one disabled and enabled in a frame", [&] { boxes[5]->setEnabled(false), boxes[5]->setEnabled(true); }, false},
        {"one made and destroyed in a frame", [&] { add(opaque), Object::DestroyImmediate(boxes.back()->gameObject()), boxes.pop_back(); }, false},
        {"a few made", [&] { add(opaque), add(transparent), add(opaque); }, false},
        {"a material set on a disabled one", [&] { boxes[6]->setEnabled(false), boxes[6]->setSharedMaterial(boxes[7]->sharedMaterial()); }, false},
        {"a material set", [&] { boxes[8]->setSharedMaterial(boxes[7]->sharedMaterial()); }, true},
        {"a queue changed", [&] { boxes[9]->sharedMaterial()->setRenderQueue(4000); }, true},
        {"one enabled into a queue not in the order", [&] { boxes[10]->setEnabled(false), boxes[10]->setSharedMaterial(other), boxes[10]->setEnabled(true); }, true},
        {"more made in a queue than it has room for", [&] { for (int i = 0; i < 40; ++i) add(opaque); }, true},
        {"many destroyed in the middle of a queue", [&] { for (std::size_t i = 12; i < 12 + 30 * 2; i += 2) Object::DestroyImmediate(boxes[i]->gameObject()); }, false},
    };
    for (const Step& step : steps) {
        // Read before the change and compared after the frame, so a step may cost one sort at
        // most, however many boxes it touched.
        const std::uint64_t sorts = SceneRenderer::SortCount();
        step.change();
        SceneRenderer::RenderFrame();
        EXPECT_EQ(SceneRenderer::SortCount() - sorts, step.sorts ? 1u : 0u) << step.what;
        // Without a camera every enabled one is drawn: in a fresh sort's order.
        std::vector<Renderer*> order(Renderer::Enabled().begin(), Renderer::Enabled().end());
        // Works on a copy of the enabled list. Each step is checked against this full sort, so a
        // sort that was skipped cannot hide a wrong order.
        std::sort(order.begin(), order.end(), [](const Renderer* a, const Renderer* b) {
            return a->renderQueue() != b->renderQueue() ? a->renderQueue() < b->renderQueue() : a->enableSequence() < b->enableSequence();
        });
        std::vector<Vector3> want;
        for (const Renderer* r : order) want.push_back(r->transform().position());
        std::vector<Vector3> drawn;
        for (const MeshDraw& m : backend.Meshes()) drawn.emplace_back(m.model[3]);
        EXPECT_EQ(drawn, want) << step.what;
    }
}

TEST_F(SceneRendererTest, MeshesOutsideEveryCameraViewAreNotSubmitted) {
    MakeCamera(0.0f, 0.0f); // at the origin, looking along +Z, far plane 1000
    struct Case {
        const char* name;
        Vector3 position;
        float scale;
        bool drawn;
    };
    // The last two have their centre behind the camera and are drawn because their extent reaches
    // in front of it. At z = -10 a box scaled by 40 gets there, while one of scale 1 does not.
    const Case cases[] = {
        {"Ahead", {0, 0, 10}, 1.0f, true},
        {"Behind", {0, 0, -10}, 1.0f, false},
        {"Beyond the far plane", {0, 0, 1200}, 1.0f, false},
        {"Far to the side", {500, 0, 10}, 1.0f, false},
        {"Behind but reaching into view", {0, 0, -10}, 40.0f, true},
        {"Just behind the camera", {0, 0, -0.4f}, 1.0f, true},
    };
    for (const Case& c : cases) {
        auto box = MakeBox(c.name, Material::kGeometryQueue, c.position);
        box->transform().setLocalScale(Vector3(c.scale));
    }
    SceneRenderer::RenderFrame();
    std::vector<std::string> drawn;
    for (const MeshDraw& m : backend.Meshes()) {
        for (const Case& c : cases) {
            // Two cases share the position (0, 0, -10), so it takes the scale to tell them apart.
            if (glm::vec3(m.model[3]) == c.position && m.model[0].x == c.scale) drawn.push_back(c.name);
        }
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.drawn) expected.push_back(c.name);
    }
    // The order counts too: the boxes share one queue, so they come in the order they were made,
    // which is that of the cases.
    EXPECT_EQ(drawn, expected);
}

TEST_F(SceneRendererTest, ACulledMeshMovedIntoViewIsDrawnTheNextFrame) {
    auto camera = MakeCamera(0.0f, 0.0f);
    auto box = MakeBox("Box", Material::kGeometryQueue, {0, 0, -10});
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 0u);
    // The move comes after a frame that culled the box, so the bounds of a box that was not drawn
    // still have to be brought up to date.
    box->transform().setPosition({0, 0, 10});
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 1u);
    // The camera turning away culls it again; a second camera that sees it brings it back.
    camera->transform().setEulerAngles({0, 180, 0});
    // Nothing about the box has changed, only the view, so last frame's visible set may not be
    // used again as it is.
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 0u);
    MakeCamera(1.0f, 0.0f);
    // The new camera looks along +Z while the first still faces away, so it is enough that one
    // view sees the box.
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 1u);
    // A parent's move reaches the child's bounds.
    auto parent = GameObject::Create("Parent");
    // The parent stands at the origin, so attaching the box leaves it at z = 10. The move that
    // follows touches only the parent's transform, and yet the box ends up at x = 500 and out of
    // view.
    box->transform().SetParent(&parent->transform());
    parent->transform().setPosition({500, 0, 0});
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 0u);
}

TEST_F(SceneRendererTest, InALargeSceneTheDrawnSetFollowsWhatChangedAboutARenderer) {
    MakeCamera(0.0f, 0.0f);
    AddFarField();
    // A row in view that stays put, and one box that changes.
    for (int i = 0; i < 10; ++i) MakeBox("Row", Material::kGeometryQueue, {static_cast<float>(i) - 5.0f, 0.0f, 30.0f});
    auto box = MakeBox("Box", Material::kGeometryQueue, {0, 0, -10});
    struct Step {
        const char* what;
        void (*change)(MeshRenderer&);
        Vector3 at;
        bool drawn;
    };
    // Each step starts from where the last one left the box, so their order matters. One step puts
    // it at (-500, 0, 0), exactly where a far box stands, to mix it into that part of the scene;
    // both stay out of view.
    const Step steps[] = {
        {"behind the camera", [](MeshRenderer&) {}, {0, 0, -10}, false},
        {"moved into view", [](MeshRenderer& r) { r.transform().setPosition({0, 0, 10}); }, {0, 0, 10}, true},
        {"disabled", [](MeshRenderer& r) { r.setEnabled(false); }, {0, 0, 10}, false},
        {"enabled again", [](MeshRenderer& r) { r.setEnabled(true); }, {0, 0, 10}, true},
        {"its object made inactive", [](MeshRenderer& r) { r.gameObject().SetActive(false); }, {0, 0, 10}, false},
        {"its object active again", [](MeshRenderer& r) { r.gameObject().SetActive(true); }, {0, 0, 10}, true},
        {"moved far beyond the scene", [](MeshRenderer& r) { r.transform().setPosition({0, 0, 5000}); }, {0, 0, 5000}, false},
        {"moved back behind the camera", [](MeshRenderer& r) { r.transform().setPosition({0, 0, -10}); }, {0, 0, -10}, false},
        {"grown until it reaches into view", [](MeshRenderer& r) { r.transform().setLocalScale(Vector3(40.0f)); }, {0, 0, -10}, true},
        {"shrunk back", [](MeshRenderer& r) { r.transform().setLocalScale(Vector3(1.0f)); }, {0, 0, -10}, false},
        {"moved among the far field", [](MeshRenderer& r) { r.transform().setPosition({-500, 0, 0}); }, {-500, 0, 0}, false},
        {"back in view from there", [](MeshRenderer& r) { r.transform().setPosition({2, 1, 20}); }, {2, 1, 20}, true},
    };
    for (const Step& step : steps) {
        step.change(*box);
        SceneRenderer::RenderFrame();
        // The first check looks for the box at its own place, the second counts it against the ten
        // of the row. Together they catch a box drawn at an old position and a neighbour lost when
        // the box moved.
        EXPECT_EQ(DrawnAt(step.at), step.drawn ? 1 : 0) << step.what;
        EXPECT_EQ(backend.Meshes().size(), 10u + (step.drawn ? 1u : 0u)) << step.what;
    }
    // A destroyed one is gone from the next frame, the rest stay.
    Object::DestroyImmediate(box->gameObject());
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), 10u);
}

// A drawn renderer's draw is kept between frames; every way of changing what it draws reaches
// the next frame, whether the renderer was in view meanwhile or not.
TEST_F(SceneRendererTest, AKeptDrawFollowsEveryChangeOfWhatItDraws) {
    MakeCamera(0.0f, 0.0f);
    AddFarField();
    auto box = MakeBox("Box", Material::kGeometryQueue, {0, 0, 10});
    // Held by the test as well, so it can be edited later without going through the renderer.
    auto shared = std::make_shared<Material>();
    box->setSharedMaterial(shared);
    // Both functions are plain pointers, so a step cannot capture anything and reaches the scene
    // only through its arguments.
    struct Step {
        const char* what;
        void (*change)(MeshRenderer&);
        bool (*holds)(const MeshDraw&, const NullRenderer&);
    };
    // The steps build on one another. The property block's green covers the material's red, and
    // clearing the block must bring the red back. From the first call to material() the box has a
    // copy of its own, so later edits no longer go to the shared one.
    const Step steps[] = {
        {"the shared material's colour", [](MeshRenderer& r) { r.sharedMaterial()->setColor(Color(1, 0, 0, 1)); },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(1, 0, 0, 1); }},
        {"the material's emission", [](MeshRenderer& r) { r.sharedMaterial()->SetFloat("_Emission", 0.5f); },
         [](const MeshDraw& d, const NullRenderer&) { return d.emission == 0.5f; }},
        {"a property block's colour",
         [](MeshRenderer& r) {
             MaterialPropertyBlock block;
             block.SetColor("_Color", Color(0, 1, 0, 1));
             r.SetPropertyBlock(block);
         },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(0, 1, 0, 1); }},
        {"the block cleared", [](MeshRenderer& r) { r.SetPropertyBlock(MaterialPropertyBlock{}); },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(1, 0, 0, 1); }},
        {"its own material's colour", [](MeshRenderer& r) { r.material()->setColor(Color(0, 0, 1, 1)); },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(0, 0, 1, 1); }},
        {"its own material assigned over",
         [](MeshRenderer& r) {
             // Replaces the whole contents of the material by assignment, with no setter called on
             // the renderer's copy. The emission of 0.5 set earlier has to go as well, which the
             // check for 0 covers.
             Material grey;
             grey.setColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
             *r.material() = grey;
         },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) && d.emission == 0.0f; }},
        {"another material", [](MeshRenderer& r) { r.setSharedMaterial(nullptr); },
         [](const MeshDraw& d, const NullRenderer&) { return d.color == glm::vec4(1.0f); }},
        {"an outline", [](MeshRenderer& r) { r.setOutline(true, Color(1, 1, 0, 1)); },
         [](const MeshDraw& d, const NullRenderer&) { return d.outline && d.outlineColor == glm::vec4(1, 1, 0, 1); }},
        {"the layer", [](MeshRenderer& r) { r.gameObject().setLayer(5); },
         [](const MeshDraw& d, const NullRenderer&) { return d.layers == 1u << 5; }},
        {"the mesh", [](MeshRenderer& r) { r.GetComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Sphere); },
         [](const MeshDraw& d, const NullRenderer& b) { return d.mesh == b.Primitive(PrimitiveShape::Sphere); }},
        {"the pose", [](MeshRenderer& r) { r.transform().setLocalScale(Vector3(2.0f)); },
         [](const MeshDraw& d, const NullRenderer&) { return d.model[0].x == 2.0f; }},
    };
    for (const Step& step : steps) {
        // Makes sure a draw with the old state has been kept, so the frame after the change has
        // something stale to replace.
        SceneRenderer::RenderFrame();
        step.change(*box);
        SceneRenderer::RenderFrame();
        ASSERT_EQ(DrawnAt({0, 0, 10}), 1) << step.what;
        // The assertion above guarantees a match, so the result can be dereferenced without a
        // check for end.
        const auto it = std::find_if(backend.Meshes().begin(), backend.Meshes().end(),
                                     [](const MeshDraw& d) { return glm::vec3(d.model[3]) == Vector3(0, 0, 10); });
        EXPECT_TRUE(step.holds(*it, backend)) << step.what;
    }

    // Changed while out of view: drawn as it is now once back in view.
    box->setSharedMaterial(shared);
    box->transform().setPosition({0, 0, -10});
    SceneRenderer::RenderFrame();
    shared->setColor(Color(0, 1, 1, 1));
    box->GetComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
    // The colour and the mesh changed while the box is culled in this frame. The frame must not
    // use up whatever marks those changes, since the draw is not needed until the box comes back.
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, -10}), 0);
    box->transform().setPosition({0, 0, 10});
    SceneRenderer::RenderFrame();
    ASSERT_EQ(DrawnAt({0, 0, 10}), 1);
    for (const MeshDraw& d : backend.Meshes()) {
        if (glm::vec3(d.model[3]) != Vector3(0, 0, 10)) continue;
        EXPECT_EQ(d.color, glm::vec4(0, 1, 1, 1));
        EXPECT_EQ(d.mesh, backend.Primitive(PrimitiveShape::Box));
    }

    // A mesh that grows into view is drawn; without its filter nothing is, until one is added.
    auto plane = MakeBox("Plane", Material::kGeometryQueue, {0, 0, -6});
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, -6}), 0);
    // The plane is larger than the box, so the swap alone brings the bounds from z = -6 into view,
    // without any move.
    plane->GetComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Plane);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, -6}), 1);
    // Only the filter is destroyed. The renderer stays enabled and has to drop out of the frame
    // until a new filter gives it a mesh.
    Object::DestroyImmediate(*box->GetComponent<MeshFilter>());
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, 10}), 0);
    box->gameObject().AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Capsule);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, 10}), 1);
}

TEST_F(SceneRendererTest, WithSeveralCamerasEveryRendererOneOfThemSeesIsDrawnOnce) {
    MakeCamera(0.0f, 0.0f); // looking along +Z
    auto back = MakeCamera(1.0f, 0.0f);
    back->transform().setEulerAngles({0, 180, 0});
    AddFarField();
    // A column through both views, and a box both see.
    int ahead = 0;
    int behind = 0;
    // z = 0 is left free for the wide box. That makes ten boxes ahead and ten behind: 10 + 10 + 1
    // = 21 draws with both cameras, and 10 + 1 = 11 once the back one is off.
    for (int z = -50; z <= 50; z += 5) {
        if (z == 0) continue;
        MakeBox("Column", Material::kGeometryQueue, {0, 0, static_cast<float>(z)});
        (z > 0 ? ahead : behind) += 1;
    }
    // Large enough to reach out on both sides of the cameras, so both views keep it, and it must
    // still be submitted only once.
    MakeBox("Wide", Material::kGeometryQueue, {0, 0, 0})->transform().setLocalScale(Vector3(4.0f));
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), static_cast<std::size_t>(ahead + behind + 1));
    EXPECT_EQ(DrawnAt({0, 0, 0}), 1);
    back->setEnabled(false);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(backend.Meshes().size(), static_cast<std::size_t>(ahead + 1));
    EXPECT_EQ(DrawnAt({0, 0, -5}), 0);
    back->setEnabled(true);
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt({0, 0, -5}), 1);
}

// However many cameras look round a point (more than the walk narrows view by view), each box
// one of them sees is drawn once and the ones between their views are not.
TEST_F(SceneRendererTest, WithManyCamerasEachBoxOneOfThemSeesIsDrawnOnce) {
    AddFarField();
    // From a single view up to a full ring: six cameras 60 degrees apart go all the way round.
    for (int cameras : {1, 3, 6}) {
        SCOPED_TRACE(cameras);
        std::vector<Ref<Camera>> made;
        std::vector<Vector3> seen;
        std::vector<Vector3> unseen;
        for (int i = 0; i < cameras; ++i) {
            // Cameras 60 degrees apart, each with a narrow view and a box 20 ahead and one
            // 30 degrees off its axis (between two views).
            const float yaw = 60.0f * static_cast<float>(i);
            auto camera = MakeCamera(static_cast<float>(i), 0.0f);
            // The 20 degrees are vertical. At an aspect of 1.6 half the width comes to atan(1.6 *
            // tan 10), about 15.8 degrees, so a box 30 degrees off the axis lies well outside, and
            // just as far outside the view of the next camera.
            camera->fieldOfView = 20.0f;
            camera->transform().setEulerAngles({0, yaw, 0});
            made.push_back(camera);
            const float ahead = glm::radians(yaw);
            const float off = glm::radians(yaw + 30.0f);
            seen.push_back({20.0f * std::sin(ahead), 0.0f, 20.0f * std::cos(ahead)});
            unseen.push_back({20.0f * std::sin(off), 0.0f, 20.0f * std::cos(off)});
            MakeBox("Seen", Material::kGeometryQueue, seen.back());
            MakeBox("Unseen", Material::kGeometryQueue, unseen.back());
        }
        SceneRenderer::RenderFrame();
        EXPECT_EQ(backend.Meshes().size(), seen.size());
        for (const Vector3& at : seen) EXPECT_EQ(DrawnAt(at), 1);
        for (const Vector3& at : unseen) EXPECT_EQ(DrawnAt(at), 0);
        // What was made for this count has to go before the next one starts, or its boxes would be
        // seen by the new cameras and spoil the count. The far field stays.
        for (const Ref<Camera>& camera : made) Object::DestroyImmediate(camera->gameObject());
        // Looks each name up until nothing is found. The loop ends only because DestroyImmediate
        // takes the object away at once; a delayed destroy would find the same object again and
        // again.
        for (const char* name : {"Seen", "Unseen"}) {
            while (Ref<GameObject> object = GameObject::Find(name)) Object::DestroyImmediate(*object.Get());
        }
    }
}

// Steady kept draws go to the backend in blocks; a renderer in the middle of a block that must
// be built again still comes in its place, with what it draws now.
TEST_F(SceneRendererTest, AChangedRendererAmongSteadyOnesKeepsItsPlaceInTheDrawOrder) {
    MakeCamera(0.0f, 0.0f);
    std::vector<Ref<MeshRenderer>> row;
    // Each box has a queue one higher than the last, so the draw order must equal the row index,
    // whatever the enable order is.
    for (int i = 0; i < 9; ++i) row.push_back(MakeBox("Row", Material::kGeometryQueue + i, {static_cast<float>(i) - 4.0f, 0.0f, 30.0f}));
    SceneRenderer::RenderFrame();
    // A second frame without changes, so the draws are steady before two of them are disturbed.
    SceneRenderer::RenderFrame();
    MaterialPropertyBlock red;
    red.SetColor("_Color", Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Boxes 4 and 7 change in different ways, one in colour and one in pose, with unchanged boxes
    // before, between and after them.
    row[4]->SetPropertyBlock(red);
    row[7]->transform().setPosition({3.0f, 1.0f, 30.0f});
    SceneRenderer::RenderFrame();
    ASSERT_EQ(backend.Meshes().size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        const MeshDraw& draw = backend.Meshes()[i];
        EXPECT_EQ(glm::vec3(draw.model[3]), glm::vec3(row[i]->transform().position())) << i;
        // The others must stay white, which shows that the red did not spill over to a neighbour.
        EXPECT_EQ(draw.color, i == 4 ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f)) << i;
    }
}

TEST_F(SceneRendererTest, CastersOutOfViewAreDrawnWhenTheirShadowCanFallIntoIt) {
    ShadowingRenderer shadowing;
    SceneRenderer::Install(shadowing);
    MakeCamera(0.0f, 0.0f);
    AddFarField();
    // The default light's way, and two boxes behind the camera: one up the light from the focus
    // (its shadow falls round it), one beside that line.
    const glm::vec3 light = glm::normalize(LightSettings{}.direction);
    // Going 30 units from the focus against the light puts the caster on the light's own line, at
    // distance 0 across it. The other box is the same one moved 20 along x, which takes it further
    // from that line than the reach of 5 and its own size together.
    const glm::vec3 upLight = shadowing.focus - 30.0f * light;
    const glm::vec3 beside = upLight + glm::vec3(-20.0f, 0.0f, 0.0f);
    MakeBox("Caster", Material::kGeometryQueue, upLight);
    MakeBox("Beside", Material::kGeometryQueue, beside);
    SceneRenderer::RenderFrame();
    int caster = 0;
    int besideDrawn = 0;
    // These draws went to the inner renderer, so DrawnAt, which reads the fixture's backend, would
    // not see them.
    for (const MeshDraw& m : shadowing.inner.Meshes()) {
        caster += glm::vec3(m.model[3]) == upLight ? 1 : 0;
        besideDrawn += glm::vec3(m.model[3]) == beside ? 1 : 0;
    }
    EXPECT_EQ(caster, 1);
    EXPECT_EQ(besideDrawn, 0);
    EXPECT_EQ(shadowing.inner.Meshes().size(), 1u);
    // A backend without shadows culls the caster too.
    SceneRenderer::Install(backend);
    // Nothing in the scene has changed since the last frame, only the backend. The shadow test has
    // to go by the one installed now.
    SceneRenderer::RenderFrame();
    EXPECT_EQ(DrawnAt(upLight), 0);
    EXPECT_EQ(backend.Meshes().size(), 0u);
}

// What a frame draws is what a test of every renderer's sphere against every camera's view and
// the shadows' reach keeps, after pieces moved, grew and went up to a stage far above the level:
// with one camera, with more than the walk narrows view by view, and with and without shadows.
TEST_F(SceneRendererTest, WhatIsDrawnIsWhatATestOfEverySphereKeeps) {
    ShadowingRenderer shadowing;
    shadowing.radius = 12.0f;
    std::mt19937 random(29);
    std::uniform_real_distribution<float> along(-80.0f, 80.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Ref<MeshRenderer>> pieces;
    for (int i = 0; i < 700; ++i) {
        auto piece = MakeBox("Piece", Material::kGeometryQueue, {along(random), unit(random), along(random)});
        // Now and then a tall building.
        if (i % 9 == 0) piece->transform().setLocalScale({4.0f, 30.0f * unit(random), 4.0f});
        pieces.push_back(piece);
    }
    // Eight pieces at a height of 10000 stretch the scene's bounds far beyond the level where the
    // others stand.
    for (int i = 0; i < 8; ++i) pieces.push_back(MakeBox("Stage", Material::kGeometryQueue, {static_cast<float>(i) * 3.0f, 10000.0f, 0.0f}));
    std::vector<Ref<Camera>> cameras;
    for (int i = 0; i < 6; ++i) cameras.push_back(MakeCamera(static_cast<float>(i), 0.0f));
    // The reference answer: each piece is tested against each enabled camera, with no grouping and
    // nothing kept from earlier frames.
    const auto expected = [&](bool aShadows) {
        std::vector<std::array<glm::vec4, 6>> frusta;
        for (const Ref<Camera>& camera : cameras) {
            if (!camera->isActiveAndEnabled()) continue;
            const CameraView view = camera->View();
            // The aspect has to match the size function handed to Install further down, or the
            // side planes would differ from the renderer's.
            const glm::mat4 m = RenderMath::ProjectionMatrix(view, 320.0f / 200.0f) * RenderMath::ViewMatrix(view);
            // glm stores a matrix by columns, so m[c][r] is column c and row r, and a row has to
            // be gathered across the four columns.
            const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
            const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
            const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
            const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
            // A point is in view when x, y and z all lie between -w and w in clip space. Each
            // limit becomes row 3 plus or minus another row: w + x >= 0, for example, is row3 +
            // row0, the left plane.
            std::array<glm::vec4, 6> planes{row3 + row2, row3 + row0, row3 - row0, row3 - row2, row3 + row1, row3 - row1};
            // With a normal of length 1 the plane equation gives a true distance, which can be
            // compared with a sphere's radius.
            for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
            frusta.push_back(planes);
        }
        const glm::vec3 light = LightSettings{}.direction / glm::length(LightSettings{}.direction);
        std::vector<glm::vec3> drawn;
        for (const Ref<MeshRenderer>& piece : pieces) {
            glm::vec3 center;
            float radius = 0.0f;
            // Takes the bounds from the renderer itself, so the two sides can differ only in how
            // they test them.
            EXPECT_TRUE(piece.Get()->WorldBounds(center, radius));
            bool visible = false;
            for (const auto& planes : frusta) {
                bool inside = true;
                // A sphere is dropped only when it lies wholly behind one plane. One near a corner
                // can be out of view and still pass all six, and the renderer has to keep it as
                // well.
                for (const glm::vec4& p : planes) inside = inside && glm::dot(glm::vec3(p), center) + p.w >= -radius;
                visible = visible || inside;
            }
            if (aShadows && !visible) {
                const glm::vec3 offset = center - shadowing.focus;
                // Taking away the part along the light leaves the distance from the light's line
                // through the focus. A piece counts when this is at most both radii together, and
                // comparing squares avoids the root. How far up or down the light it stands plays
                // no part.
                const glm::vec3 across = offset - glm::dot(offset, light) * light;
                visible = glm::dot(across, across) <= (shadowing.radius + radius) * (shadowing.radius + radius);
            }
            if (visible) drawn.push_back(piece->transform().position());
        }
        return drawn;
    };
    const auto drawnNow = [](const NullRenderer& aBackend) {
        std::vector<glm::vec3> drawn;
        for (const MeshDraw& m : aBackend.Meshes()) drawn.push_back(m.model[3]);
        return drawn;
    };
    // Puts both lists in one fixed order, since only the set matters in this test. Equal positions
    // are kept, so a piece drawn twice still makes the lists differ.
    const auto sorted = [](std::vector<glm::vec3> aPoints) {
        std::sort(aPoints.begin(), aPoints.end(), [](const glm::vec3& a, const glm::vec3& b) {
            return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
        });
        return aPoints;
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // One camera, then two, then six (more than the walk narrows one by one), each looking
        // down at the field from a height, as the game's camera does.
        const int active = round % 3 == 0 ? 1 : round % 3 == 1 ? 2 : 6;
        // The cameras that are off are moved too, so every round uses up the same number of random
        // draws here. The pitch lies between 20 and 40 degrees and the yaw can be anything.
        for (int i = 0; i < 6; ++i) {
            cameras[static_cast<std::size_t>(i)]->setEnabled(i < active);
            cameras[static_cast<std::size_t>(i)]->transform().setPosition({along(random), 8.0f, along(random)});
            cameras[static_cast<std::size_t>(i)]->transform().setEulerAngles({20.0f + 20.0f * unit(random), 360.0f * unit(random), 0.0f});
        }
        for (int m = 0; m < 60; ++m) {
            Ref<MeshRenderer>& piece = pieces[random() % pieces.size()];
            // One number picks the change: a tenth go up to the stage, a twentieth grow to 300, a
            // twentieth return to scale 1 and the other 80 percent move about the field. Moving
            // keeps the scale, so a grown piece can turn up anywhere later.
            const float kind = unit(random);
            Transform& t = piece->transform();
            if (kind < 0.1f) t.setPosition({along(random) * 0.1f, 10001.0f, along(random) * 0.1f}); // up to the stage
            else if (kind < 0.15f) t.setLocalScale(Vector3(300.0f));                              // wider than the level
            else if (kind < 0.2f) t.setLocalScale(Vector3(1.0f));
            else t.setPosition({along(random), unit(random) * 3.0f, along(random)});
        }
        // The same scene is drawn for both backends in turn, so nothing worked out for one may
        // leak into the other's frame.
        for (bool shadows : {false, true}) {
            SCOPED_TRACE(shadows);
            const auto size = [] { return glm::ivec2(320, 200); };
            if (shadows) SceneRenderer::Install(shadowing, size);
            else SceneRenderer::Install(backend, size);
            SceneRenderer::RenderFrame();
            const std::vector<glm::vec3> want = sorted(expected(shadows));
            const std::vector<glm::vec3> have = sorted(drawnNow(shadows ? shadowing.inner : backend));
            // On a failure this prints the two counts; the comparison after it could only say that
            // the lists differ.
            EXPECT_EQ(have.size(), want.size());
            EXPECT_TRUE(have == want);
        }
        // Later rounds go on from this scene and could repeat the same failure many times over.
        if (HasFailure()) return;
    }
}

TEST_F(SceneRendererTest, ActiveCamerasInAscendingDepthEqualDepthsInEnableOrder) {
    MakeCamera(1.0f, 1.0f);
    MakeCamera(-1.0f, 2.0f);
    MakeCamera(1.0f, 3.0f);
    // Its depth of 0 would put it between the others, so both the count and the order would give
    // it away if an inactive camera slipped in.
    auto off = MakeCamera(0.0f, 4.0f);
    off->gameObject().SetActive(false);
    SceneRenderer::RenderFrame();
    ASSERT_EQ(backend.Cameras().size(), 3u);
    // The x marks show depth -1 first, then the two cameras of depth 1 in the order they were
    // enabled.
    EXPECT_EQ(backend.Cameras()[0].position.x, 2.0f);
    EXPECT_EQ(backend.Cameras()[1].position.x, 1.0f);
    EXPECT_EQ(backend.Cameras()[2].position.x, 3.0f);
    EXPECT_EQ(backend.Cameras()[0].depth, -1.0f);
}

TEST_F(SceneRendererTest, HudHooksBetweenSceneAndPresentShareTheFrame) {
    // An order half way between the two runs the hook after the scene has been submitted and
    // before the frame is presented. The renderer is looked up when the hook runs, not when it is
    // added.
    PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] {
        ScreenQuad quad;
        quad.size = {10, 10};
        SceneRenderer::renderer()->SubmitQuad(quad);
    }, (SceneRenderer::kSceneOrder + SceneRenderer::kPresentOrder) / 2);
    PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_EQ(backend.LastFrameStats().quads, 1u);
    EXPECT_EQ(backend.RejectedSubmissions(), 0u);
}

TEST_F(SceneRendererTest, LinesFollowTheirMaterialAndLayer) {
    auto object = GameObject::Create("Leg");
    object->setLayer(3);
    auto line = object->AddComponent<LineRenderer>();
    line->setPositionCount(2);
    line->material()->setColor(Color(0, 1, 0, 0.5f));
    line->material()->SetTransparent();
    SceneRenderer::RenderFrame();
    ASSERT_EQ(backend.Lines().size(), 1u);
    EXPECT_TRUE(backend.Lines()[0].style.transparent);
    EXPECT_EQ(backend.Lines()[0].style.color, glm::vec4(0, 1, 0, 0.5f));
    // The layer number becomes a bit in a mask: layer 3 is 1 << 3 = 8.
    EXPECT_EQ(backend.Lines()[0].style.layers, 1u << 3);
}

TEST_F(SceneRendererTest, UninstalledOrResetDrawsNothing) {
    MakeBox("Box", Material::kGeometryQueue);
    SceneRenderer::Uninstall();
    // The loop itself still runs, so this shows that nothing is drawn from it once the renderer is
    // uninstalled.
    PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_EQ(backend.FramesEnded(), 0u);
    EXPECT_EQ(SceneRenderer::renderer(), nullptr);
    // A second install after a reset adds the hooks again.
    Platform::Context::Current().Reset();
    // Install may not rely on having added its hooks once before, since the reset took them away.
    // No size function is passed this time, which is why the width is 1280 and not 320.
    SceneRenderer::Install(backend);
    PlayerLoop::RunFrame(1.0 / 64.0);
    EXPECT_EQ(backend.FramesEnded(), 1u);
    EXPECT_EQ(backend.FrameWidth(), 1280);
}

} // namespace
