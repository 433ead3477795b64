/*
 * Covers how a material's values reach a draw, and who shares them. Materials are first tested
 * alone: what makes one transparent, and how a version stamp tells that drawn values changed. Mesh
 * renderers then layer on top: a shared material can serve several of them, material() swaps in a
 * private copy, and a property block overrides single values without touching the material. The
 * last test follows one value through these layers into a NullRenderer's recorded draw.
 */
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshFilter.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Support/StaticsFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

using namespace Platform;

namespace {

class MaterialTest : public TestSupport::StaticsFixture {};

TEST_F(MaterialTest, TransparencySwitchWritesTheTagPropertiesAndQueue) {
    Material m;
    EXPECT_FALSE(m.IsTransparent());
    m.SetTransparent();
    EXPECT_EQ(m.GetTag("RenderType"), "Transparent");
    EXPECT_EQ(m.GetInt("_Surface"), 1);
    EXPECT_EQ(m.GetInt("_Blend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.renderQueue(), 3000);
    EXPECT_TRUE(m.IsTransparent());

    // The surface value is enough by itself; neither the tag nor the queue is set here.
    Material surfaceOnly;
    surfaceOnly.SetInt("_Surface", 1);
    EXPECT_TRUE(surfaceOnly.IsTransparent());
    EXPECT_EQ(surfaceOnly.GetTag("Missing", "fallback"), "fallback");

    // The queue alone decides too, from 2500 up.
    for (const auto& [queue, transparent] : {std::pair{2499, false}, std::pair{2500, true}}) {
        // A fresh material per queue value, so that nothing but the queue can decide the result.
        Material byQueue;
        byQueue.setRenderQueue(queue);
        EXPECT_EQ(byQueue.IsTransparent(), transparent) << queue;
    }
}

// Every change of what a draw reads gives the material a new stamp, newer than any before; a
// copy keeps its original's stamp (it holds the same values) until one of them changes.
TEST_F(MaterialTest, EveryChangeADrawReadsGivesANewStamp) {
    // A named change to a material. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Case {
        const char* what;
        void (*change)(Material&);
    };
    const Case cases[] = {
        {"colour", [](Material& m) { m.setColor(Color(0, 1, 0, 1)); }},
        {"texture", [](Material& m) { m.setMainTexture("Textures/grass"); }},
        {"queue", [](Material& m) { m.setRenderQueue(Material::kTransparentQueue); }},
        {"emission", [](Material& m) { m.SetFloat("_Emission", 0.5f); }},
        {"surface", [](Material& m) { m.SetInt("_Surface", 1); }},
        {"transparency switch", [](Material& m) { m.SetTransparent(); }},
        {"assigned over", [](Material& m) { m = Material("Other"); }},
    };
    for (const Case& c : cases) {
        Material m;
        const std::uint64_t before = m.version();
        // Taken before the change, to show that altering the original leaves the copy's stamp as
        // it was.
        const Material copy = m;
        EXPECT_EQ(copy.version(), before) << c.what;
        c.change(m);
        EXPECT_GT(m.version(), before) << c.what;
        // The change is the last thing to draw a stamp, so the latest one handed out must be the
        // material's own.
        EXPECT_EQ(Material::LatestVersion(), m.version()) << c.what;
        EXPECT_EQ(copy.version(), before) << c.what;
    }
    Material m;
    const std::uint64_t before = m.version();
    // A tag can change without a new stamp, so code that compares stamps will not notice a tag
    // edit.
    m.SetOverrideTag("RenderType", "Opaque");
    (void)m.GetFloat("_Emission");
    EXPECT_EQ(m.version(), before) << "tags and reads are not drawn";
}

TEST_F(MaterialTest, OwnMaterialIsACopyMadeOnFirstAccess) {
    auto shared = std::make_shared<Material>("Prop");
    shared->setColor(Color(1, 0, 0, 1));
    auto a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first call copies the shared material and keeps the copy on this renderer; later calls
    // return that same copy. Edits through it therefore stay local: a draws with alpha 0.55 while
    // b and the shared material stay at 1.
    const auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "made once";
    own->setColor(Color(1, 0, 0, 0.55f));
    EXPECT_EQ(shared->color().a, 1.0f);
    EXPECT_EQ(b->drawColor().a, 1.0f);
    EXPECT_EQ(a->drawColor().a, 0.55f);

    auto bare = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_NE(bare->material(), nullptr) << "a renderer without a material gets a default one";
}

// The block's "_Color" wins over the material's colour when drawColor is read.
TEST_F(MaterialTest, PropertyBlockIsReplacedAsAWholeAndOverridesTheColour) {
    auto r = GameObject::Create("A")->AddComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_Wave", 2.0f);
    block.SetColor("_Color", Color(0, 0, 1, 1));
    r->SetPropertyBlock(block);
    EXPECT_EQ(r->drawColor(), Color(0, 0, 1, 1));

    // Setting a second block does not merge it with the first: "_Wave" is gone afterwards and only
    // "_Other" can be read back.
    MaterialPropertyBlock fresh;
    fresh.SetFloat("_Other", 1.0f);
    r->SetPropertyBlock(fresh);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FALSE(read.HasFloat("_Wave"));
    EXPECT_EQ(read.GetFloat("_Other"), 1.0f);
}

TEST_F(MaterialTest, EmissionComesFromTheBlockElseTheMaterialAndReachesTheDraw) {
    auto object = GameObject::Create("Lamp");
    // The filter supplies the shape to draw; the renderer on the same object supplies material and
    // emission.
    object->AddComponent<MeshFilter>()->SetPrimitive(PrimitiveShape::Box);
    auto r = object->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->drawEmission(), 0.0f);
    // No material was set, so material() first makes a default one, and the emission is written to
    // that.
    r->material()->SetFloat("_Emission", 0.25f);
    EXPECT_EQ(r->drawEmission(), 0.25f);
    // Lookup order is block, then material, then 0: with 0.25 in the material and 0.75 in the
    // block, 0.75 is drawn.
    MaterialPropertyBlock block;
    block.SetFloat("_Emission", 0.75f);
    r->SetPropertyBlock(block);
    EXPECT_EQ(r->drawEmission(), 0.75f);

    NullRenderer backend;
    backend.BeginFrame(64, 64);
    r->Submit(backend);
    backend.EndFrame();
    ASSERT_EQ(backend.Meshes().size(), 1u);
    EXPECT_EQ(backend.Meshes()[0].emission, 0.75f);
}

} // namespace
