#include "Platform/Render/SceneRenderer.h"

#include "Platform/Core/Context.h"
#include "Platform/Log/Debug.h"
#include "Platform/Loop/PlayerLoop.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/CullingGrid.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/RenderMath.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/Transform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Four floats in one register (SSE, NEON), and four lane masks (all bits set where true).
using Lanes4 = float __attribute__((vector_size(16)));
using Masks4 = std::int32_t __attribute__((vector_size(16)));

// A bit per lane where the mask is set, the first lane lowest, shifted up by aShift.
inline unsigned LaneBits(Masks4 aMask, unsigned aShift) {
    const Masks4 bits = aMask & (Masks4{1, 2, 4, 8} << static_cast<std::int32_t>(aShift));
    return static_cast<unsigned>(bits[0] | bits[1] | bits[2] | bits[3]);
}

struct State {
    IRenderer* renderer = nullptr; // non-owning: the backends own it
    SceneRenderer::SizeSource size;
    PlayerLoop::HookId sceneHook = 0;
    PlayerLoop::HookId presentHook = 0;
    bool hooksAdded = false;
    bool inFrame = false;
    float aspect = 1.0f; // of the frame being submitted
    // Where the backend's shadows can fall this frame: casters near this line are kept.
    bool shadows = false;
    glm::vec3 shadowFocus{0.0f};
    glm::vec3 shadowDirection{0.0f, -1.0f, 0.0f};
    float shadowRadius = 0.0f;
    std::vector<Camera*> cameras;     // scratch, capacity kept
    // The frame's draw order, kept between frames. Renderers enabled or disabled since are
    // followed where they sit (see FollowListChanges); it is sorted again only when a renderer's
    // material or a material's queue or transparency changed, a joining one has no free slot
    // left in its queue, or free slots pile up.
    std::vector<Renderer*> renderers; // none: a free slot
    std::vector<Renderer*> sortScratch; // capacity kept
    std::uint64_t sortedListVersion = 0;
    std::uint64_t sortedMaterialChanges = 0;
    bool sorted = false;
    // Per slot of the draw order: the renderer's world sphere (centre, radius) or none (one
    // without is never culled), kept where a frustum query finds it.
    CullingGrid grid;
    // Where a changed transform's renderers sit: per transform a head, with its first slot, and
    // per slot the next slot of the same transform. Each transform's drawKey() is its head's
    // index plus one (set when the order is made or one of its renderers joins), so a changed one
    // is found without a search. A head whose renderers all left stays (with no slot) until the
    // next sort; a leaving renderer's transform may be gone, so it is never read then.
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
    struct Head {
        const Transform* transform = nullptr; // only compared
        std::uint32_t first = kNoSlot;
    };
    std::vector<Head> heads;
    std::vector<std::uint32_t> slotHeads; // per slot: its head, or kNoSlot (free, or no object)
    std::vector<std::uint32_t> nextSlots;
    // Where each queue's renderers sit in the order: slots [begin, end) hold them (a renderer
    // that left leaves a free slot there, null in renderers, until the next sort), and
    // [end, limit) are kept free for those enabled later, whose key sorts last in their queue.
    struct QueueRun {
        int queue = 0;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        std::uint32_t limit = 0;
    };
    std::vector<QueueRun> queueRuns;
    std::size_t holes = 0; // free slots below their run's end
    std::uint64_t fullSorts = 0;
    std::vector<std::uint32_t> seen; // room for every slot: those seen this frame come first
    std::vector<std::uint64_t> marks;      // a bit per slot: drawn this frame; capacity kept
    // Per slot: a mesh renderer's draw, kept between frames and built again only when its
    // transform, its renderer (material, block, outline, mesh) or its material's values changed,
    // or the backend or an object's layer did; so a steady frame copies kept draws instead of
    // visiting every drawn renderer, its filter, transform and material.
    struct KeptDraw {
        MeshRenderer* mesh = nullptr;        // non-owning (the slot's renderer); none: not kept
        const Material* material = nullptr;  // non-owning: the one the draw was built from
        std::uint64_t materialVersion = 0;   // its Material::version() then
        std::uint64_t materialsSeen = 0;     // Material::LatestVersion() when last compared
        std::uint64_t epoch = 0;             // the draws' epoch it was built in; 0: to build
        bool drawable = false;               // the renderer had something to draw
    };
    std::vector<KeptDraw> kept;
    // A bit per slot whose kept draw needs nothing done to it (built in this epoch and compared
    // with the materials as they are), so the frame goes over its drawn slots a block of such
    // neighbours at a time. All cleared when the epoch or any material changes.
    std::vector<std::uint64_t> ready;
    std::uint64_t readyEpoch = 0;
    std::uint64_t readyMaterials = 0;
    std::vector<MeshDraw> draws;
    // Bumped when every kept draw must be built again: another backend (its mesh and texture
    // handles) or a layer change of some object.
    std::uint64_t epoch = 1;
    IRenderer* keptFor = nullptr;
    std::uint64_t keptLayerChanges = 0;
    // The view volumes of this frame's cameras, as planes (normal.xyz, distance) facing inwards.
    std::vector<std::array<glm::vec4, 6>> frusta; // scratch, capacity kept
    // Their normals' absolute values: how far a box's corners reach along each normal per unit
    // of its half extent.
    std::vector<std::array<glm::vec3, 6>> spans; // scratch, capacity kept
};

State& S() { return Context::Current().Get<State>(); }

// Clip-space planes of the camera's view and projection (Gribb and Hartmann), normalised.
std::array<glm::vec4, 6> Frustum(const CameraView& aView, float aAspect) {
    const glm::mat4 m = RenderMath::ProjectionMatrix(aView, aAspect) * RenderMath::ViewMatrix(aView);
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // Near first: in a view from behind the creature, most of what is culled lies behind it.
    std::array<glm::vec4, 6> planes{row3 + row2, row3 + row0, row3 - row0, row3 - row2, row3 + row1, row3 - row1};
    for (glm::vec4& p : planes) {
        const float length = glm::length(glm::vec3(p));
        // A degenerate plane (zero-sized camera) culls nothing.
        p = length > 0.0f && std::isfinite(length) ? p / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    return planes;
}

void SubmitCameras(State& s) {
    s.cameras.clear();
    for (const Ref<Camera>& camera : Camera::allCameras()) {
        if (Camera* c = camera.GetIfAlive(); c && c->HasGameObject()) s.cameras.push_back(c);
    }
    // Insertion sort: stable (equal depths keep enable order), allocation-free, and there are
    // only ever a few cameras.
    for (std::size_t i = 1; i < s.cameras.size(); ++i) {
        Camera* c = s.cameras[i];
        std::size_t j = i;
        for (; j > 0 && s.cameras[j - 1]->depth > c->depth; --j) s.cameras[j] = s.cameras[j - 1];
        s.cameras[j] = c;
    }
    s.frusta.clear();
    s.spans.clear();
    s.shadows = false;
    for (Camera* c : s.cameras) {
        const CameraView view = c->View();
        s.renderer->SubmitCamera(view);
        s.frusta.push_back(Frustum(view, s.aspect));
        std::array<glm::vec3, 6>& spans = s.spans.emplace_back();
        for (std::size_t i = 0; i < 6; ++i) spans[i] = glm::abs(glm::vec3(s.frusta.back()[i]));
        if (c == s.cameras.front()) s.shadows = s.renderer->ShadowReach(view, s.shadowFocus, s.shadowRadius);
    }
    if (s.shadows) {
        const glm::vec3 direction = s.renderer->Light().direction;
        const float length = glm::length(direction);
        if (length > 0.0f && std::isfinite(length)) s.shadowDirection = direction / length;
        else s.shadows = false;
    }
}

// A sphere is culled when it lies wholly outside every camera's view volume and cannot throw a
// shadow into it; a frame without cameras culls nothing.
bool SphereVisible(const State& s, const glm::vec3& aCenter, float aRadius) {
    if (s.frusta.empty()) return true;
    for (const auto& planes : s.frusta) {
        bool inside = true;
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), aCenter) + p.w < -aRadius) {
                inside = false;
                break;
            }
        }
        if (inside) return true;
    }
    if (s.shadows) {
        // A caster out of view can still throw its shadow into it.
        const glm::vec3 offset = aCenter - s.shadowFocus;
        const glm::vec3 across = offset - glm::dot(offset, s.shadowDirection) * s.shadowDirection;
        const float reach = s.shadowRadius + aRadius;
        if (glm::dot(across, across) <= reach * reach) return true;
    }
    return false;
}

// The frame's views as a test that narrows on the way down the culling grid: a box wholly inside
// some of a view's planes needs no test against them below it, a box wholly outside a view rules
// that view out below it, and one out of the shadows' reach rules the shadow test out. What it
// keeps is exactly what SphereVisible keeps: it errs towards Some, a small margin absorbs the
// rounding of a box's corners, and the shadow test takes a box's own bounding sphere (every sphere
// inside has its centre and radius within that one's radius).
using FrameState = State;

class ViewTest {
public:
    // The planes still to test, six bits per view (the first kMaskedViews views; any further
    // ones are always tested whole), and whether the shadow test still may pass. A view whose
    // bits are all clear is out of reach below.
    struct State {
        std::uint64_t planes = 0;
        bool shadow = false;
        // What absorbs rounding, taken from the first box met (the root's): every box below
        // lies inside it, so a margin for it is one for them.
        float margin = -1.0f;
    };
    static constexpr std::size_t kMaskedViews = 4;

    explicit ViewTest(const FrameState& aFrame) : _s(aFrame) {}

    State Root() const {
        State root;
        const std::size_t masked = std::min(_s.frusta.size(), kMaskedViews);
        root.planes = (std::uint64_t{1} << (6 * masked)) - 1;
        root.shadow = _s.shadows;
        return root;
    }

    CullingGrid::Reach Enter(const CullingGrid::Box& aBox, const State& aOuter, State& aInner) const {
        const float margin = aOuter.margin >= 0.0f ? aOuter.margin : Margin(aBox);
        aInner.margin = margin;
        bool some = false;
        aInner.planes = 0;
        // The box's centre and its half extent along a plane's normal give the reach of the
        // corners furthest along the normal and against it.
        const glm::vec3 center = 0.5f * (aBox.min + aBox.max);
        const glm::vec3 half = 0.5f * (aBox.max - aBox.min);
        for (std::uint64_t open = aOuter.planes; open != 0;) {
            const std::size_t view = static_cast<std::size_t>(std::countr_zero(open)) / 6;
            const auto& planes = _s.frusta[view];
            const auto& spans = _s.spans[view];
            bool outside = false;
            unsigned straddled = 0;
            for (unsigned bits = static_cast<unsigned>(open >> (6 * view)) & 63u; bits != 0; bits &= bits - 1) {
                const auto i = static_cast<unsigned>(std::countr_zero(bits));
                const glm::vec4& p = planes[i];
                const glm::vec3& a = spans[i];
                const float along = p.x * center.x + p.y * center.y + p.z * center.z + p.w;
                const float reach = a.x * half.x + a.y * half.y + a.z * half.z;
                if (along + reach < -margin) {
                    outside = true;
                    break;
                }
                if (along - reach < margin) straddled |= 1u << i;
            }
            open &= ~(std::uint64_t{63} << (6 * view));
            if (outside) continue;
            if (straddled == 0) return CullingGrid::Reach::All;
            aInner.planes |= std::uint64_t{straddled} << (6 * view);
            some = true;
        }
        for (std::size_t f = kMaskedViews; f < _s.frusta.size(); ++f) {
            const auto& planes = _s.frusta[f];
            bool outside = false;
            unsigned straddled = 0;
            for (unsigned i = 0; i < 6; ++i) {
                const glm::vec4& p = planes[i];
                // The corners furthest along the plane's normal and against it.
                const glm::vec3 ahead{p.x >= 0.0f ? aBox.max.x : aBox.min.x, p.y >= 0.0f ? aBox.max.y : aBox.min.y,
                                      p.z >= 0.0f ? aBox.max.z : aBox.min.z};
                if (glm::dot(glm::vec3(p), ahead) + p.w < -margin) {
                    outside = true;
                    break;
                }
                const glm::vec3 behind = aBox.min + aBox.max - ahead;
                if (glm::dot(glm::vec3(p), behind) + p.w < margin) straddled |= 1u << i;
            }
            if (outside) continue;
            if (straddled == 0) return CullingGrid::Reach::All;
            some = true;
        }
        aInner.shadow = false;
        if (aOuter.shadow) {
            const glm::vec3 center = 0.5f * (aBox.min + aBox.max);
            const float half = 0.5f * glm::length(aBox.max - aBox.min);
            const glm::vec3 offset = center - _s.shadowFocus;
            const glm::vec3 across = offset - glm::dot(offset, _s.shadowDirection) * _s.shadowDirection;
            const float distance2 = glm::dot(across, across);
            // Wholly inside the reach: every sphere in the box passes.
            const float within = _s.shadowRadius - 2.0f * half - margin;
            if (within > 0.0f && distance2 <= within * within) return CullingGrid::Reach::All;
            const float reach = _s.shadowRadius + 2.0f * half + margin;
            if (distance2 <= reach * reach) {
                aInner.shadow = true;
                some = true;
            }
        }
        return some ? CullingGrid::Reach::Some : CullingGrid::Reach::None;
    }

    // SphereVisible for the spheres inside a box Enter found partly reached, against the planes
    // it left open there; one sphere at a time, or a run of them, four to a vector (the same
    // sums in the same order as SphereVisible's either way, so the same answers).
    class Narrowed {
    public:
        Narrowed(const ViewTest& aTest, const State& aState) : _test(aTest), _planes(aState.planes), _shadow(aState.shadow) {}

        bool operator()(const glm::vec4& aSphere) const {
            const FrameState& s = _test._s;
            const glm::vec3 center(aSphere);
            for (std::uint64_t open = _planes; open != 0;) {
                // The view of the lowest open plane: inside it unless outside an open one.
                const std::size_t view = static_cast<std::size_t>(std::countr_zero(open)) / 6;
                bool outside = false;
                for (unsigned bits = static_cast<unsigned>(open >> (6 * view)) & 63u; bits != 0; bits &= bits - 1) {
                    const glm::vec4& p = s.frusta[view][static_cast<std::size_t>(std::countr_zero(bits))];
                    outside |= glm::dot(glm::vec3(p), center) + p.w < -aSphere.w;
                }
                if (!outside) return true;
                open &= ~(std::uint64_t{63} << (6 * view));
            }
            for (std::size_t f = kMaskedViews; f < s.frusta.size(); ++f) {
                bool outside = false;
                for (const glm::vec4& p : s.frusta[f]) outside |= glm::dot(glm::vec3(p), center) + p.w < -aSphere.w;
                if (!outside) return true;
            }
            if (_shadow) {
                const glm::vec3 offset = center - s.shadowFocus;
                const glm::vec3 across = offset - glm::dot(offset, s.shadowDirection) * s.shadowDirection;
                const float reach = s.shadowRadius + aSphere.w;
                if (glm::dot(across, across) <= reach * reach) return true;
            }
            return false;
        }

        // A bit per sphere of the run that passes.
        std::uint32_t Pass(const CullingGrid::Lanes& aRun, std::uint32_t aCount) const {
            static_assert(CullingGrid::kRun == 8, "two vectors of four");
            const FrameState& s = _test._s;
            const std::uint32_t all = aCount >= 32 ? ~0u : (1u << aCount) - 1u;
            Lanes4 x[2], y[2], z[2], r[2];
            std::memcpy(x, aRun.x, sizeof x);
            std::memcpy(y, aRun.y, sizeof y);
            std::memcpy(z, aRun.z, sizeof z);
            std::memcpy(r, aRun.r, sizeof r);
            const Lanes4 below[2] = {-r[0], -r[1]};
            std::uint32_t pass = 0;
            for (std::uint64_t open = _planes; open != 0 && (pass & all) != all;) {
                const std::size_t view = static_cast<std::size_t>(std::countr_zero(open)) / 6;
                std::uint32_t outside = 0;
                for (unsigned bits = static_cast<unsigned>(open >> (6 * view)) & 63u; bits != 0; bits &= bits - 1) {
                    const glm::vec4& p = s.frusta[view][static_cast<std::size_t>(std::countr_zero(bits))];
                    for (unsigned h = 0; h < 2; ++h) {
                        const Lanes4 d = x[h] * p.x + y[h] * p.y + z[h] * p.z + p.w;
                        outside |= LaneBits(d < below[h], 4 * h);
                    }
                }
                pass |= ~outside;
                open &= ~(std::uint64_t{63} << (6 * view));
            }
            pass &= all;
            if (pass == all) return pass;
            if (s.frusta.size() > kMaskedViews) {
                // Views past the masked ones, one sphere at a time.
                for (std::uint32_t i = 0; i < aCount; ++i) {
                    if ((pass >> i) & 1u) continue;
                    const glm::vec3 center(aRun.x[i], aRun.y[i], aRun.z[i]);
                    for (std::size_t f = kMaskedViews; f < s.frusta.size(); ++f) {
                        bool outside = false;
                        for (const glm::vec4& p : s.frusta[f]) outside |= glm::dot(glm::vec3(p), center) + p.w < -aRun.r[i];
                        if (!outside) {
                            pass |= 1u << i;
                            break;
                        }
                    }
                }
            }
            if (_shadow && pass != all) {
                const glm::vec3& focus = s.shadowFocus;
                const glm::vec3& dir = s.shadowDirection;
                for (unsigned h = 0; h < 2; ++h) {
                    const Lanes4 ox = x[h] - focus.x;
                    const Lanes4 oy = y[h] - focus.y;
                    const Lanes4 oz = z[h] - focus.z;
                    const Lanes4 along = ox * dir.x + oy * dir.y + oz * dir.z;
                    const Lanes4 ax = ox - along * dir.x;
                    const Lanes4 ay = oy - along * dir.y;
                    const Lanes4 az = oz - along * dir.z;
                    const Lanes4 reach = s.shadowRadius + r[h];
                    pass |= LaneBits(ax * ax + ay * ay + az * az <= reach * reach, 4 * h);
                }
                pass &= all;
            }
            return pass;
        }

    private:
        const ViewTest& _test;
        std::uint64_t _planes;
        bool _shadow;
    };

    Narrowed Narrow(const State& aState) const { return Narrowed(*this, aState); }

private:
    // What absorbs the rounding of a box's corners and of the planes' sums, by how far the box
    // reaches from the origin.
    static float Margin(const CullingGrid::Box& aBox) {
        const Masks4 magnitude{0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};
        const auto low = reinterpret_cast<Lanes4>(reinterpret_cast<Masks4>(Lanes4{aBox.min.x, aBox.min.y, aBox.min.z, 0.0f}) & magnitude);
        const auto high = reinterpret_cast<Lanes4>(reinterpret_cast<Masks4>(Lanes4{aBox.max.x, aBox.max.y, aBox.max.z, 0.0f}) & magnitude);
        const Lanes4 far = low > high ? low : high;
        return 1e-3f + 1e-5f * std::max({far[0], far[1], far[2]});
    }

    const FrameState& _s;
};

bool CurrentBounds(Renderer& aRenderer, glm::vec4& aSphere) {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    const bool bounded = aRenderer.WorldBounds(center, radius) && std::isfinite(radius);
    aSphere = glm::vec4(center, radius);
    return bounded;
}

// True when it changed.
bool RefreshBounds(State& s, std::uint32_t aSlot) {
    glm::vec4 sphere;
    const bool bounded = CurrentBounds(*s.renderers[aSlot], sphere);
    return s.grid.Move(aSlot, sphere, bounded);
}

// The head of aTransform's slots, or kNoSlot for a transform the order does not hold (watched
// for a renderer not sorted in, or a key left from an earlier order).
std::uint32_t HeadOf(const State& s, const Transform* aTransform) {
    const std::size_t key = aTransform->drawKey();
    if (key == 0 || key > s.heads.size() || s.heads[key - 1].transform != aTransform) return State::kNoSlot;
    return static_cast<std::uint32_t>(key - 1);
}

// Puts the slot's renderer among its transform's slots.
void LinkSlot(State& s, std::uint32_t aSlot) {
    const Renderer* r = s.renderers[aSlot];
    s.slotHeads[aSlot] = State::kNoSlot;
    s.nextSlots[aSlot] = State::kNoSlot;
    if (!r->HasGameObject()) return;
    Transform& t = r->transform();
    std::uint32_t head = HeadOf(s, &t);
    if (head == State::kNoSlot) {
        head = static_cast<std::uint32_t>(s.heads.size());
        s.heads.push_back({&t, State::kNoSlot});
        t.setDrawKey(head + 1);
    }
    s.slotHeads[aSlot] = head;
    s.nextSlots[aSlot] = s.heads[head].first;
    s.heads[head].first = aSlot;
}

void UnlinkSlot(State& s, std::uint32_t aSlot) {
    const std::uint32_t head = s.slotHeads[aSlot];
    if (head == State::kNoSlot) return;
    for (std::uint32_t* at = &s.heads[head].first; *at != State::kNoSlot; at = &s.nextSlots[*at]) {
        if (*at == aSlot) {
            *at = s.nextSlots[aSlot];
            break;
        }
    }
    s.slotHeads[aSlot] = State::kNoSlot;
}

// The slot's renderer as it is now: its kept draw to build, its sphere, its transform watched.
void FillSlot(State& s, std::uint32_t aSlot, Renderer* aRenderer) {
    s.renderers[aSlot] = aRenderer;
    aRenderer->setDrawSlot(aSlot);
    s.kept[aSlot] = State::KeptDraw{};
    s.kept[aSlot].mesh = dynamic_cast<MeshRenderer*>(aRenderer);
    s.ready[aSlot / 64] &= ~(std::uint64_t{1} << (aSlot % 64));
    aRenderer->WatchTransform();
    LinkSlot(s, aSlot);
}

// Follows the enables and disables since the order was made, when each is a change at one place
// of it: a renderer that left frees its slot, one that joined goes to the free slot after the
// last of its queue (its key, queue then enable sequence, sorts last there). False when some
// change needs the order made again (what it did so far is then made again too).
bool FollowListChanges(State& s) {
    const std::vector<Renderer::ListChange>* changes = Renderer::ListChangesSince(s.sortedListVersion);
    if (!changes) return false;
    for (const Renderer::ListChange& c : *changes) {
        if (!c.renderer) continue;
        if (!c.joined) {
            // The renderer may be gone: it is only compared.
            if (c.slot >= s.renderers.size() || s.renderers[c.slot] != c.renderer) return false;
            s.renderers[c.slot] = nullptr;
            s.grid.Drop(c.slot);
            s.kept[c.slot] = State::KeptDraw{};
            s.ready[c.slot / 64] &= ~(std::uint64_t{1} << (c.slot % 64));
            UnlinkSlot(s, c.slot);
            ++s.holes;
            for (State::QueueRun& run : s.queueRuns) {
                if (c.slot < run.begin || c.slot >= run.end) continue;
                // Free slots at the end of the run are kept for later ones again.
                while (run.end > run.begin && !s.renderers[run.end - 1]) {
                    --run.end;
                    --s.holes;
                }
                break;
            }
            continue;
        }
        const int queue = c.renderer->renderQueue();
        auto run = std::find_if(s.queueRuns.begin(), s.queueRuns.end(), [queue](const State::QueueRun& r) { return r.queue == queue; });
        if (run == s.queueRuns.end() || run->end == run->limit) return false;
        const std::uint32_t slot = run->end++;
        FillSlot(s, slot, c.renderer);
        glm::vec4 sphere;
        const bool bounded = CurrentBounds(*c.renderer, sphere);
        s.grid.Place(slot, sphere, bounded);
    }
    // Too many free slots inside the runs, or heads left by transforms that went: compacted by
    // sorting again.
    return s.holes <= 64 + s.renderers.size() / 8 && s.heads.size() <= 64 + 2 * s.renderers.size();
}

// True when the order was made again (every slot's bounds are then fresh).
bool SortRenderers(State& s) {
    const std::uint64_t listVersion = Renderer::ListVersion();
    const std::uint64_t materialChanges = Material::DrawOrderChangeCount();
    if (s.sorted && listVersion == s.sortedListVersion && materialChanges == s.sortedMaterialChanges) return false;
    if (s.sorted && materialChanges == s.sortedMaterialChanges && FollowListChanges(s)) {
        s.sortedListVersion = listVersion;
        Renderer::ForgetListChanges();
        return false;
    }
    ++s.fullSorts;
    std::vector<Renderer*>& order = s.sortScratch;
    order.assign(Renderer::Enabled().begin(), Renderer::Enabled().end());
    // Queue, then enable order: the key is unique, so the unstable sort is deterministic.
    std::sort(order.begin(), order.end(), [](const Renderer* a, const Renderer* b) {
        const int qa = a->renderQueue();
        const int qb = b->renderQueue();
        return qa != qb ? qa < qb : a->enableSequence() < b->enableSequence();
    });
    // Each queue's run, then free slots for a few more of that queue.
    s.queueRuns.clear();
    s.renderers.clear();
    for (std::size_t i = 0; i < order.size();) {
        const int queue = order[i]->renderQueue();
        std::size_t end = i;
        while (end < order.size() && order[end]->renderQueue() == queue) ++end;
        State::QueueRun run;
        run.queue = queue;
        run.begin = static_cast<std::uint32_t>(s.renderers.size());
        s.renderers.insert(s.renderers.end(), order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(end));
        run.end = static_cast<std::uint32_t>(s.renderers.size());
        s.renderers.resize(s.renderers.size() + 16 + (end - i) / 16, nullptr);
        run.limit = static_cast<std::uint32_t>(s.renderers.size());
        s.queueRuns.push_back(run);
        i = end;
    }
    const auto slots = static_cast<std::uint32_t>(s.renderers.size());
    s.holes = 0;
    s.sorted = true;
    s.sortedListVersion = listVersion;
    s.sortedMaterialChanges = materialChanges;
    Renderer::ForgetListChanges();
    s.grid.Reset(slots);
    s.kept.assign(slots, State::KeptDraw{});
    s.ready.assign((slots + 63) / 64, 0);
    s.draws.resize(slots);
    s.seen.resize(slots);
    s.heads.clear();
    s.slotHeads.assign(slots, State::kNoSlot);
    s.nextSlots.assign(slots, State::kNoSlot);
    for (std::uint32_t i = 0; i < slots; ++i) {
        Renderer* r = s.renderers[i];
        if (!r) continue;
        FillSlot(s, i, r);
        glm::vec4 sphere;
        const bool bounded = CurrentBounds(*r, sphere);
        s.grid.Store(i, sphere, bounded);
    }
    s.grid.Layout();
    for (std::uint32_t i = 0; i < slots; ++i) {
        if (!s.renderers[i]) s.grid.Drop(i);
    }
    return true;
}

// The slot's kept draw is to be built again.
void Unready(State& s, std::uint32_t aSlot) {
    s.kept[aSlot].epoch = 0;
    s.ready[aSlot / 64] &= ~(std::uint64_t{1} << (aSlot % 64));
}

// Bounds follow the transforms that changed since the last frame, so a steady frame reads the
// kept spheres instead of every renderer.
void RefreshChangedBounds(State& s) {
    for (const Transform* t : Transform::ChangedWatched(Transform::Watcher::Rendering)) {
        const std::uint32_t head = HeadOf(s, t);
        for (std::uint32_t slot = head == State::kNoSlot ? head : s.heads[head].first; slot != State::kNoSlot; slot = s.nextSlots[slot]) {
            RefreshBounds(s, slot);
            Unready(s, slot);
        }
    }
    Transform::ClearChangedWatched(Transform::Watcher::Rendering);
}

// Renderers whose material, block, outline or mesh changed: their spheres and kept draws.
void RefreshChangedDraws(State& s) {
    for (Renderer* r : Renderer::DrawChanged()) {
        // Every listed renderer is enabled, and the order was made after the last enable.
        const std::uint32_t slot = r->drawSlot();
        if (slot >= s.renderers.size() || s.renderers[slot] != r) continue;
        RefreshBounds(s, slot);
        Unready(s, slot);
    }
    Renderer::ClearDrawChanged();
}

void BuildDraw(State& s, std::uint32_t aSlot) {
    State::KeptDraw& kept = s.kept[aSlot];
    kept.drawable = false;
    const Material* material = kept.mesh->sharedMaterial().get();
    kept.material = material;
    kept.materialVersion = material ? material->version() : 0;
    kept.materialsSeen = Material::LatestVersion();
    kept.drawable = kept.mesh->BuildDraw(*s.renderer, s.draws[aSlot]);
    kept.epoch = s.epoch;
}

// Submits a renderer whose kept sphere passed SphereVisible (or that has none).
void SubmitRenderer(State& s, std::uint32_t aSlot) {
    Renderer* r = s.renderers[aSlot];
    State::KeptDraw& kept = s.kept[aSlot];
    try {
        if (kept.mesh) {
            bool build = kept.epoch != s.epoch || !kept.drawable;
            if (!build && kept.materialsSeen != Material::LatestVersion()) {
                // Some material changed since this draw was compared: this one's?
                build = kept.material && kept.material->version() != kept.materialVersion;
                kept.materialsSeen = Material::LatestVersion();
            }
            if (build) {
                if (!kept.drawable) {
                    // It may have gained a filter or a mesh since (and with it a sphere).
                    if (RefreshBounds(s, aSlot)) {
                        const glm::vec4& now = s.grid.sphere(aSlot);
                        if (s.grid.bounded(aSlot) && !SphereVisible(s, glm::vec3(now), now.w)) return;
                    }
                }
                BuildDraw(s, aSlot);
            }
            if (kept.drawable) s.renderer->SubmitMesh(s.draws[aSlot]);
            return;
        }
        if (s.grid.bounded(aSlot)) {
            // Drawn ones look again, so a mesh swapped in place is seen as it is now.
            if (RefreshBounds(s, aSlot)) {
                const glm::vec4& now = s.grid.sphere(aSlot);
                if (s.grid.bounded(aSlot) && !SphereVisible(s, glm::vec3(now), now.w)) return;
            }
        } else {
            RefreshBounds(s, aSlot); // it may have gained a mesh since
        }
        r->Submit(*s.renderer);
    } catch (const std::exception& e) {
        // One broken renderer must not blank the rest of the frame.
        Debug::LogError(std::string("Renderer submission failed: ") + e.what(), r);
    }
}

void SubmitRenderers(State& s) {
    if (s.keptFor != s.renderer || s.keptLayerChanges != GameObject::LayerChangeCount()) {
        s.keptFor = s.renderer;
        s.keptLayerChanges = GameObject::LayerChangeCount();
        ++s.epoch;
    }
    if (!SortRenderers(s)) {
        RefreshChangedBounds(s);
        RefreshChangedDraws(s);
    } else {
        Transform::ClearChangedWatched(Transform::Watcher::Rendering);
        Renderer::ClearDrawChanged();
    }
    if (s.frusta.empty()) {
        // Without a camera nothing is culled (SphereVisible passes every sphere).
        for (std::uint32_t i = 0; i < s.renderers.size(); ++i) {
            if (s.renderers[i]) SubmitRenderer(s, i);
        }
        return;
    }
    // The grid narrows the slots down to those some view can see, testing the ones in cells
    // partly in view on their own sphere. What is drawn is marked in a bit per slot and the
    // marks are read back in draw order (a word of marks costs one test, so this stays far below
    // a walk over the renderers).
    const std::size_t seen = s.grid.GatherInto(ViewTest(s), s.seen.data());
    s.marks.assign((s.renderers.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < seen; ++i) s.marks[s.seen[i] / 64] |= std::uint64_t{1} << (s.seen[i] % 64);
    // Kept draws that need nothing done to them go over in blocks of neighbouring slots (their
    // draws sit next to each other), the others one by one, in draw order either way.
    if (s.readyEpoch != s.epoch || s.readyMaterials != Material::LatestVersion()) {
        std::fill(s.ready.begin(), s.ready.end(), 0);
        s.readyEpoch = s.epoch;
        s.readyMaterials = Material::LatestVersion();
    }
    std::uint32_t runStart = 0;
    std::uint32_t runEnd = 0;
    const auto flush = [&s, &runStart, &runEnd] {
        if (runEnd == runStart) return;
        try {
            s.renderer->SubmitMeshes(std::span<const MeshDraw>(s.draws.data() + runStart, runEnd - runStart));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Renderer submission failed: ") + e.what());
        }
        runStart = runEnd;
    };
    for (std::size_t word = 0; word < s.marks.size(); ++word) {
        const std::uint64_t ready = s.ready[word];
        for (std::uint64_t bits = s.marks[word]; bits != 0;) {
            const auto at = static_cast<unsigned>(std::countr_zero(bits));
            const auto slot = static_cast<std::uint32_t>(word * 64 + at);
            if ((ready >> at) & 1u) {
                // The ready neighbours drawn with it, in one block.
                const auto count = static_cast<unsigned>(std::countr_one((ready & bits) >> at));
                if (slot != runEnd) {
                    flush();
                    runStart = slot;
                }
                runEnd = slot + count;
                bits &= count + at >= 64 ? 0 : ~std::uint64_t{0} << (at + count);
                continue;
            }
            bits &= bits - 1;
            flush();
            SubmitRenderer(s, slot);
            const State::KeptDraw& kept = s.kept[slot];
            if (kept.mesh && kept.drawable && kept.epoch == s.epoch && kept.materialsSeen == Material::LatestVersion())
                s.ready[word] |= std::uint64_t{1} << at;
            runStart = runEnd = slot + 1;
        }
    }
    flush();
}

} // namespace

void SceneRenderer::Install(IRenderer& aRenderer, SizeSource aDrawableSize) {
    State& s = S();
    s.renderer = &aRenderer;
    s.size = std::move(aDrawableSize);
    if (!s.hooksAdded) {
        s.hooksAdded = true;
        s.sceneHook = PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] { SceneRenderer::BeginScene(); }, kSceneOrder);
        s.presentHook = PlayerLoop::AddHook(LoopPhase::AfterLateUpdate, [] { SceneRenderer::EndScene(); }, kPresentOrder);
    }
}

void SceneRenderer::Uninstall() {
    State& s = S();
    if (s.inFrame && s.renderer) s.renderer->EndFrame();
    s.inFrame = false;
    if (s.hooksAdded) {
        PlayerLoop::RemoveHook(s.sceneHook);
        PlayerLoop::RemoveHook(s.presentHook);
        s.hooksAdded = false;
    }
    s.renderer = nullptr;
    s.size = {};
}

IRenderer* SceneRenderer::renderer() { return S().renderer; }

std::uint64_t SceneRenderer::SortCount() { return S().fullSorts; }

void SceneRenderer::BeginScene() {
    State& s = S();
    if (!s.renderer || s.inFrame) return;
    glm::ivec2 size{1280, 720};
    if (s.size) size = s.size();
    s.renderer->BeginFrame(size.x, size.y);
    s.aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    s.inFrame = true;
    // The scene's sun, or the default light once no scene brings one.
    const Light* sun = Light::sun().GetIfAlive();
    s.renderer->SetLight(sun ? sun->Settings() : LightSettings{});
    SubmitCameras(s);
    SubmitRenderers(s);
}

void SceneRenderer::EndScene() {
    State& s = S();
    if (!s.renderer || !s.inFrame) return;
    s.inFrame = false;
    s.renderer->EndFrame();
}

void SceneRenderer::RenderFrame() {
    BeginScene();
    EndScene();
}

} // namespace Platform
