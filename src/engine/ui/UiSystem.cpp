/*
 * Lays out the interface, turns it into a list of screen quads and routes pointer and key input to
 * its components. RunLayout has to come first, since drawing and hit tests read the boxes and
 * matrices it leaves behind. BuildDrawList and HitAt share one walk over the same sorted batches,
 * with different visitors, so what is hit follows what is drawn. Pointer events find a graphic
 * through HitAt and then climb to the nearest component that can take them. Targets are held as
 * handles from press to release, because any hook may destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMasks.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// The system made last; a destructor clears it only when it still names that system.
UiSystem* current = nullptr;

// Sample points across a tappable graphic, as fractions of its rectangle: the centre first.
constexpr glm::vec2 kSamples[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f},
                                  {0.5f, 0.2f}, {0.5f, 0.8f}, {0.2f, 0.5f}, {0.8f, 0.5f}};
// Below this the 2x2 system of a screen-to-plane mapping has no useful answer.
constexpr float kSingular = 1e-12f;

/// A shape a pointer must be inside (or, inverted, outside) to reach what a mask covers.
struct MaskTest {
    glm::mat4 clipFromNode;
    UiBox box;
    bool inverted;
};

/// What a node inherits from the groups and masks above it.
struct State {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    // Left, top, right and bottom in screen pixels; it counts only while `clipped` is set.
    glm::vec4 clip{0};
    // A pointer has to pass every one of these. The drawing visitor does not read them, as it gets
    // its masks from pushMask and popMask.
    std::vector<MaskTest> masks;
};

/// Called by the walk in drawing order.
struct Visitor {
    std::function<void(Graphic&, const UiBox&, const glm::mat4&, const State&)> graphic;
    // The graphic is null when the masking node has no enabled one.
    std::function<void(Graphic*, const UiBox&, const glm::mat4&, const State&, bool inverted)> pushMask;
    std::function<void()> popMask;
};

glm::vec2 ClipToScreen(const glm::vec4& clip, glm::vec2 screen) {
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Clip space has y up and the screen y down, so y is flipped: on a 720x1280 screen the clip
    // point (0, 1) with w 1 lands on (360, 0), the middle of the top edge.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
}

// Undoes ClipToScreen for the node's plane z = 0. The division by w is multiplied out, which
// leaves two linear equations in x and y, so perspective needs no ray. There is no answer for an
// empty screen or for a plane seen edge on or scaled to nothing.
std::optional<glm::vec2> SolveLocal(const glm::mat4& m, glm::vec2 point, glm::vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return std::nullopt;
    const float nx = point.x / screen.x * 2 - 1;
    const float ny = 1 - point.y / screen.y * 2;
    // clip.x / clip.w = nx and clip.y / clip.w = ny for a point (x, y, 0, 1); glm matrices are column major.
    const float a = m[0][0] - nx * m[0][3], b = m[1][0] - nx * m[1][3], e = nx * m[3][3] - m[3][0];
    const float c = m[0][1] - ny * m[0][3], d = m[1][1] - ny * m[1][3], f = ny * m[3][3] - m[3][1];
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < kSingular) return std::nullopt;
    // Cramer's rule on a*x + b*y = e and c*x + d*y = f.
    return glm::vec2((e * d - b * f) / determinant, (a * f - e * c) / determinant);
}

glm::vec4 ScreenBounds(const glm::mat4& clipFromNode, const UiBox& box, glm::vec2 screen) {
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    // All four corners are taken, since under rotation or perspective any of them may be the
    // outermost.
    for (glm::vec2 corner : {box.min, box.max, glm::vec2(box.min.x, box.max.y), glm::vec2(box.max.x, box.min.y)}) {
        const glm::vec2 point = ClipToScreen(clipFromNode * glm::vec4(corner, 0, 1), screen);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low, high};
}

bool InClip(const State& state, glm::vec2 point) {
    return !state.clipped ||
           (point.x >= state.clip.x && point.y >= state.clip.y && point.x <= state.clip.z && point.y <= state.clip.w);
}

template <class T>
T* EnabledOn(const Node& node) {
    T* found = node.Find<T>();
    return found && found->Enabled() ? found : nullptr;
}

/// The first enabled component of an interface type on the node or its ancestors.
template <class Interface>
Component* ReceiverAbove(Node* node) {
    // The search starts at the node itself, and a null node falls straight through, so a HitAt
    // that found nothing can be passed in as it is.
    for (; node; node = node->Parent()) {
        for (std::size_t index = 0; index < node->ComponentCount(); ++index) {
            Component& component = node->ComponentAt(index);
            // The receiver interfaces are not components themselves, hence the cast across from
            // the component.
            if (component.IsAlive() && component.IsActiveAndEnabled() && dynamic_cast<Interface*>(&component)) {
                return &component;
            }
        }
    }
    return nullptr;
}

/// Applies a node's group to the node and what is under it.
void ApplyGroup(const Node& node, State& state) {
    if (const auto* group = EnabledOn<UiGroup>(node)) {
        // Groups multiply: 0.5 inside 0.5 draws at 0.25. The two flags can only go from true to
        // false on the way down, so an inner group cannot undo an outer one.
        state.alpha *= group->alpha;
        state.blocks = state.blocks && group->blocksRaycasts;
        state.interactable = state.interactable && group->interactable;
    }
}

/// Applies a node's rect mask to what is under it: the clip narrows to the mask's bounds on the screen.
void ApplyClip(const Node& node, const glm::mat4& clipFromNode, glm::vec2 screen, State& state) {
    if (!EnabledOn<ClipMask>(node)) return;
    glm::vec4 bounds = ScreenBounds(clipFromNode, UiRect::BoxOf(node), screen);
    if (state.clipped) {
        // The overlap of both rectangles. When they don't meet, left passes right or top passes
        // bottom, and InClip then lets no point through.
        bounds = {glm::max(glm::vec2(bounds), glm::vec2(state.clip)),
                  glm::min(glm::vec2(bounds.z, bounds.w), glm::vec2(state.clip.z, state.clip.w))};
    }
    state.clipped = true;
    state.clip = bounds;
}

/// Walks one batch: depth first in sibling order, stopping at canvases that sort on their own.
void Walk(Node& node, const glm::mat4& clipFromNode, State state, bool batchRoot, glm::vec2 screen,
          const Visitor& visitor) {
    if (!node.IsAlive() || !node.ActiveInTree()) return;
    // Such a canvas has an entry of its own in Batches, so walking into it here would draw it
    // twice. `batchRoot` lets the walk start on one.
    if (auto* canvas = EnabledOn<UiCanvas>(node); canvas && !batchRoot && canvas->SortsOnItsOwn()) return;
    const UiBox box = UiRect::BoxOf(node);
    Graphic* graphic = EnabledOn<Graphic>(node);
    ShapeMask* mask = EnabledOn<ShapeMask>(node);
    ApplyGroup(node, state);
    // The node's own group has been applied by now, so it fades this graphic too. The graphic of a
    // mask goes to pushMask below and is drawn here only when the shape is to show.
    if (graphic && (!mask || mask->showShape)) visitor.graphic(*graphic, box, clipFromNode, state);
    // A rect mask clips what is under it, not its own graphic.
    State inner = state;
    ApplyClip(node, clipFromNode, screen, inner);
    if (mask) {
        // The shape is pushed with the outer state, so the node's own clip mask does not cut it,
        // while the children get the narrowed one.
        visitor.pushMask(graphic, box, clipFromNode, state, mask->inverted);
        inner.masks.push_back({clipFromNode, box, mask->inverted});
    }
    for (std::size_t index = 0; index < node.ChildCount(); ++index) {
        Node& child = node.Child(index);
        // `inner` is passed by value, so what one child adds to its state does not reach its
        // siblings.
        Walk(child, clipFromNode * child.LocalMatrix(), inner, false, screen, visitor);
    }
    // Popping after the last child keeps pushes and pops paired and nested like the tree.
    if (mask) visitor.popMask();
}

struct BatchRoot {
    UiCanvas* canvas;
    int band;
    int order;
};

/// Every canvas that draws on its own, in drawing order: by sorting layer, then sorting order, then as they were
/// enabled.
std::vector<BatchRoot> Batches() {
    std::vector<BatchRoot> batches;
    for (UiCanvas* canvas : UiCanvas::Active()) {
        if (!canvas->SortsOnItsOwn()) continue;
        batches.push_back({canvas, SortingLayers::ValueOf(canvas->sortingLayer), canvas->sortingOrder});
    }
    // The sort has to be stable, because canvases of equal band and order keep the order in which
    // they were enabled.
    std::stable_sort(batches.begin(), batches.end(), [](const BatchRoot& a, const BatchRoot& b) {
        return a.band != b.band ? a.band < b.band : a.order < b.order;
    });
    return batches;
}

/// What a nested canvas inherits from the groups and rect masks above it.
State StateAbove(UiCanvas& canvas, const UiSystem& system) {
    State state;
    std::vector<Node*> chain;
    for (Node* node = canvas.GetNode().Parent(); node; node = node->Parent()) chain.push_back(node);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Where no canvas is found, ClipFromNode has only the identity to offer, so a clip taken
        // there would mean nothing on the screen.
        if (!(*it)->FindInParents<UiCanvas>()) continue;
        ApplyGroup(**it, state);
        ApplyClip(**it, system.ClipFromNode(**it), system.ScreenSize(), state);
    }
    return state;
}

void LayoutNode(Node& node, const UiBox& parentBox, bool root) {
    if (!node.IsAlive() || !node.ActiveInTree()) return;
    // The order matters: a size that Fit changes still counts in the Resolve below, and Arrange
    // runs once this node's box is current but before the children resolve, so their new places
    // take effect in the same pass.
    if (auto* fitter = EnabledOn<FitToContent>(node)) fitter->Fit();
    auto* rect = node.Find<UiRect>();
    // The root's box comes from ResolveScreen, so its rectangle is not resolved and its node is
    // not moved.
    if (rect && !root) rect->Resolve(parentBox);
    if (auto* group = EnabledOn<LayoutGroup>(node)) group->Arrange();
    // A node without a rectangle passes its parent's on.
    const UiBox box = (rect || root) ? UiRect::BoxOf(node) : parentBox;
    for (std::size_t index = 0; index < node.ChildCount(); ++index) LayoutNode(node.Child(index), box, false);
}

/// Runs a receiver's hook; one that throws is a fault and input goes on.
template <class Hook>
void Deliver(Hook&& hook) {
    Guarded("pointer", std::forward<Hook>(hook));
}

UiQuad ToScreen(const UiLocalQuad& local, const glm::mat4& clipFromNode, const State& state, bool grey,
                glm::vec2 screen) {
    UiQuad quad;
    for (std::size_t corner = 0; corner < quad.corners.size(); ++corner) {
        UiVertex& vertex = quad.corners[corner];
        vertex.position = ClipToScreen(clipFromNode * glm::vec4(local.position[corner], 0, 1), screen);
        vertex.uv = local.uv[corner];
        vertex.uv1 = local.uv1[corner];
        vertex.colour = local.colour[corner];
        // The group alpha is baked into the vertices, so the renderer needs to know nothing of
        // groups.
        vertex.colour.a *= state.alpha;
    }
    quad.texture = local.texture;
    quad.mask = local.mask;
    quad.maskUv = local.maskUv;
    quad.grey = grey;
    quad.wrap = local.wrap;
    quad.clipped = state.clipped;
    quad.clip = state.clip;
    return quad;
}

/// Within each run of quads between mask changes, quads of higher render queues go after the others; quads of one
/// queue keep the order of the tree. Runs never cross a mask, so each quad stays inside the masks it was under.
void OrderByRenderQueue(std::vector<UiCommand>& commands, const std::vector<int>& queues) {
    std::vector<std::size_t> run;
    std::vector<UiCommand> sorted;
    const auto flush = [&] {
        if (run.size() > 1) {
            // Sorts the indices, not the commands, so `queues` can still be looked up by the old
            // positions. Queues 5, 7, 5 give the order 0, 2, 1.
            std::ranges::stable_sort(run, {}, [&](std::size_t index) { return queues[index]; });
            sorted.clear();
            // The commands are moved aside first; moving them straight into place would overwrite
            // ones still to be read.
            for (std::size_t index : run) sorted.push_back(std::move(commands[index]));
            // A run is contiguous, since anything but a quad ends it, so the sorted commands fill
            // it from its lowest index. After the sort that index need not be at the front.
            const std::size_t first = std::ranges::min(run);
            std::ranges::move(sorted, commands.begin() + static_cast<std::ptrdiff_t>(first));
        }
        run.clear();
    };
    for (std::size_t index = 0; index < commands.size(); ++index) {
        if (commands[index].kind == UiCommandKind::Quad) {
            run.push_back(index);
        } else {
            flush();
        }
    }
    // The last run has no mask change after it to flush it.
    flush();
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    world_.AddSystem(*this);
    current = this;
}

UiSystem::~UiSystem() {
    world_.RemoveSystem(*this);
    if (current == this) current = nullptr;
}

UiSystem* UiSystem::Current() {
    return current;
}

void UiSystem::RunLayout() {
    for (UiCanvas* canvas : UiCanvas::Active()) {
        // Nested canvases are reached by LayoutNode within their root's tree.
        if (!canvas->IsRoot()) continue;
        canvas->ResolveScreen(screen_);
        LayoutNode(canvas->GetNode(), canvas->Box(), true);
    }
}

glm::mat4 UiSystem::ClipFromNode(const Node& node) const {
    const auto* canvas = node.FindInParents<UiCanvas>();
    if (!canvas) return glm::mat4(1);
    UiCanvas& root = const_cast<UiCanvas*>(canvas)->RootCanvas();
    // Goes from the node to the world, back into the root canvas's space and on to clip space. For
    // a world canvas ClipFromCanvas already contains the canvas's world matrix, which the inverse
    // cancels.
    return root.ClipFromCanvas() * glm::inverse(root.GetNode().WorldMatrix()) * node.WorldMatrix();
}

glm::vec2 UiSystem::LocalToScreen(const Node& node, glm::vec2 local) const {
    return ClipToScreen(ClipFromNode(node) * glm::vec4(local, 0, 1), screen_);
}

std::optional<glm::vec2> UiSystem::ScreenToLocal(const Node& node, glm::vec2 screen) const {
    return SolveLocal(ClipFromNode(node), screen, screen_);
}

// The result refers to a member that the next call clears and refills.
const UiDrawList& UiSystem::BuildDrawList() {
    drawList_.batches.clear();
    UiEmitContext context{sprites_};
    for (const BatchRoot& root : Batches()) {
        UiBatch& batch = drawList_.batches.emplace_back();
        batch.sortingOrder = root.order;
        // The mode is the root's, because a nested canvas reaches the screen through its root's
        // projection.
        batch.mode = root.canvas->RootCanvas().mode;
        batch.canvas = root.canvas->GetNode().Name();
        batch.source = root.canvas;
        std::vector<int> queues;
        const auto emit = [&](Graphic& graphic, const UiBox& box, const glm::mat4& matrix, const State& state) {
            for (const UiLocalQuad& local : graphic.BuildQuads(box, context)) {
                batch.commands.push_back(
                    {UiCommandKind::Quad, ToScreen(local, matrix, state, graphic.Grey(), screen_)});
                // Keeps `queues` in step with the commands. Mask commands pushed since the last
                // quad get this value too, which does no harm as the sort orders only quads.
                queues.resize(batch.commands.size(), graphic.RenderQueue());
            }
        };
        Visitor visitor;
        visitor.graphic = emit;
        visitor.pushMask = [&](Graphic* shape, const UiBox& box, const glm::mat4& matrix, const State& state,
                               bool inverted) {
            UiCommand push{UiCommandKind::PushMask};
            push.inverted = inverted;
            // Without a graphic the push carries no quads but is still made, since popMask will
            // follow for it.
            if (shape) {
                for (const UiLocalQuad& local : shape->BuildQuads(box, context)) {
                    push.maskQuads.push_back(ToScreen(local, matrix, state, false, screen_));
                }
            }
            batch.commands.push_back(std::move(push));
        };
        visitor.popMask = [&] { batch.commands.push_back({UiCommandKind::PopMask}); };
        Walk(root.canvas->GetNode(), ClipFromNode(root.canvas->GetNode()), StateAbove(*root.canvas, *this), true,
             screen_, visitor);
        // Fills in the mask commands after the last quad; entries already there keep their values.
        queues.resize(batch.commands.size(), Material::kDefaultQueue);
        for (std::size_t index = 0; index < batch.commands.size(); ++index)
            batch.commands[index].renderQueue = queues[index];
        OrderByRenderQueue(batch.commands, queues);
    }
    return drawList_;
}

Node* UiSystem::HitAt(glm::vec2 screen) {
    Node* hit = nullptr;
    int hitQueue = 0;
    Visitor visitor;
    visitor.graphic = [&](Graphic& graphic, const UiBox& box, const glm::mat4& matrix, const State& state) {
        // Graphics that fail a test are skipped without ending the search, so the pointer reaches
        // what lies under them.
        if (!graphic.raycastTarget || !state.blocks || !InClip(state, screen)) return;
        const std::optional<glm::vec2> local = SolveLocal(matrix, screen, screen_);
        if (!local || !graphic.Contains(box, *local)) return;
        for (const MaskTest& mask : state.masks) {
            const std::optional<glm::vec2> inMask = SolveLocal(mask.clipFromNode, screen, screen_);
            // One comparison serves both kinds: a plain mask turns away points outside its box, an
            // inverted one points inside it.
            if (!inMask || mask.box.Contains(*inMask) == mask.inverted) return;
        }
        // Later graphics draw over earlier ones, so the last hit is the topmost; within a canvas a higher render
        // queue draws later still.
        if (hit && graphic.RenderQueue() < hitQueue &&
            hit->FindInParents<UiCanvas>() == graphic.GetNode().FindInParents<UiCanvas>())
            return;
        hit = &graphic.GetNode();
        hitQueue = graphic.RenderQueue();
    };
    // Walk calls these without a check, and calling an empty std::function throws. The masks
    // themselves are tested through the state.
    visitor.pushMask = [](Graphic*, const UiBox&, const glm::mat4&, const State&, bool) {};
    visitor.popMask = [] {};
    for (const BatchRoot& root : Batches()) {
        // A canvas drawn into a texture is a picture that something else shows: taps pass it by.
        if (root.canvas->RootCanvas().DrawsIntoTexture()) continue;
        Walk(root.canvas->GetNode(), ClipFromNode(root.canvas->GetNode()), StateAbove(*root.canvas, *this), true,
             screen_, visitor);
    }
    return hit;
}

Node* UiSystem::ReceiverAt(glm::vec2 screen) {
    Component* receiver = ReceiverAbove<PressReceiver>(HitAt(screen));
    // The nearest receiver decides alone: when it is not tappable, receivers further up are not
    // tried.
    if (!receiver || !dynamic_cast<PressReceiver*>(receiver)->Tappable()) return nullptr;
    return &receiver->GetNode();
}

// Finds the receivers that a tap would really reach, each with a point that works. Every candidate
// is probed through ReceiverAt, so one that is covered, clipped or masked at all its sample points
// is left out. Each probe walks all the batches again, so the cost grows quickly with the size of
// the interface.
std::vector<UiSystem::Tappable> UiSystem::Tappables() {
    std::vector<Tappable> found;
    // Root canvases only: a nested canvas's receivers are in its root's tree already.
    for (UiCanvas* root : UiCanvas::Active()) {
        if (!root->IsRoot() || root->DrawsIntoTexture()) continue;
        for (Component* component : root->GetNode().FindAllInChildren<Component>()) {
            auto* receiver = dynamic_cast<PressReceiver*>(component);
            if (!receiver || !component->IsActiveAndEnabled() || !receiver->Tappable()) continue;
            Node& node = component->GetNode();
            const auto reaches = [&]() -> std::optional<glm::vec2> {
                for (Graphic* graphic : node.FindAllInChildren<Graphic>()) {
                    if (!graphic->Enabled() || !graphic->raycastTarget) continue;
                    const UiBox box = UiRect::BoxOf(graphic->GetNode());
                    for (glm::vec2 sample : kSamples) {
                        // For a box from (-50, -20) to (50, 20) the sample (0.2, 0.2) is the local
                        // point (-30, -12).
                        const glm::vec2 point = LocalToScreen(graphic->GetNode(), box.At(sample));
                        // Another receiver may win at this point, such as one nested inside this
                        // node, so the answer has to be this very node.
                        if (ReceiverAt(point) == &node) return point;
                    }
                }
                return std::nullopt;
            }();
            if (reaches) found.push_back({Handle<Node>(&node), *reaches});
        }
    }
    return found;
}

void UiSystem::PointerDown(glm::vec2 screen) {
    Node* hit = HitAt(screen);
    pressed_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = screen;
    // Press and drag receivers are looked up apart, so a press can go to one component and the
    // drag to another further up, as with a button inside a list that scrolls.
    pressTarget_ = Handle<Component>(ReceiverAbove<PressReceiver>(hit));
    dragTarget_ = Handle<Component>(ReceiverAbove<DragReceiver>(hit));
    // A press on anything but the focused component takes the focus away, before any press hook
    // runs.
    if (focused_ && !(pressTarget_ == focused_)) SetFocus(nullptr);
    const PointerEvent event{screen, pressAt_, {0, 0}, {0, 0}, hit};
    // Entering comes before the press, so a receiver gets OnPointerEnter ahead of OnPointerDown.
    HoverOver(pressTarget_.Get(), event);
    if (auto* target = dynamic_cast<PressReceiver*>(pressTarget_.Get())) {
        Deliver([&] { target->OnPointerDown(event); });
    }
}

void UiSystem::HoverOver(Component* receiver, const PointerEvent& event) {
    // Moving about within one receiver calls no hooks. A null receiver means the pointer is over
    // none, and then only the exit is delivered.
    if (hoverTarget_.Get() == receiver) return;
    if (auto* left = dynamic_cast<PressReceiver*>(hoverTarget_.Get())) Deliver([&] { left->OnPointerExit(event); });
    hoverTarget_ = Handle<Component>(receiver);
    // The receiver may have gone in the hook of the one the finger left.
    if (auto* entered = dynamic_cast<PressReceiver*>(hoverTarget_.Get())) {
        Deliver([&] { entered->OnPointerEnter(event); });
    }
}

void UiSystem::PointerMove(glm::vec2 screen) {
    if (!pressed_) return;
    // Built before lastAt_ moves on, as the delta is the step since the last event: from (100,
    // 100) to (104, 100) it is (4, 0).
    const PointerEvent event{screen, pressAt_, screen - lastAt_, {0, 0}, nullptr};
    const bool moved = screen != lastAt_;
    lastAt_ = screen;
    if (moved) {
        Node* over = HitAt(screen);
        HoverOver(ReceiverAbove<PressReceiver>(over), {screen, pressAt_, event.delta, {0, 0}, over});
    }
    auto* target = dynamic_cast<DragReceiver*>(dragTarget_.Get());
    if (!target) return;
    // Measured from the press and not from the last move, so a slow drag of small steps still
    // crosses the threshold. Once begun, the drag lasts until release even if the pointer comes
    // back, and the move that begins it also delivers an OnDrag.
    if (!dragging_ && glm::length(screen - pressAt_) > dragThreshold) {
        dragging_ = true;
        Deliver([&] { target->OnDragBegin(event); });
    }
    if (dragging_) Deliver([&] { target->OnDrag(event); });
}

void UiSystem::PointerUp(glm::vec2 screen) {
    if (!pressed_) return;
    // Delivers the last stretch of motion, which may itself begin a drag and so rule out the
    // click. It has to run while pressed_ is still set, or PointerMove would return at once.
    PointerMove(screen);
    pressed_ = false;
    // Kept as a handle, since the hooks below may destroy the node before it is looked at again.
    const Handle<Node> over(HitAt(screen));
    const PointerEvent event{screen, pressAt_, {0, 0}, {0, 0}, over.Get()};
    if (dragging_) {
        if (auto* target = dynamic_cast<DragReceiver*>(dragTarget_.Get())) Deliver([&] { target->OnDragEnd(event); });
    }
    if (auto* target = dynamic_cast<PressReceiver*>(pressTarget_.Get())) {
        Deliver([&] { target->OnPointerUp(event); });
        // The receiver may have gone in its own release hook.
        const bool sameTarget = pressTarget_ && ReceiverAbove<PressReceiver>(over.Get()) == pressTarget_.Get();
        // A click needs a press without a drag and a release over the same receiver. It comes
        // after OnPointerUp and before the exit hook.
        if (!dragging_ && sameTarget) Deliver([&] { target->OnClick(event); });
    }
    // A lifted finger is over nothing.
    HoverOver(nullptr, event);
    dragging_ = false;
    // Cleared last, because the hooks and the click test above still read them.
    pressTarget_ = dragTarget_ = nullptr;
}

void UiSystem::Scroll(glm::vec2 screen, glm::vec2 delta) {
    Node* hit = HitAt(screen);
    // Scrolling needs no press and leaves the press, drag and hover targets alone.
    if (auto* target = dynamic_cast<ScrollReceiver*>(ReceiverAbove<ScrollReceiver>(hit))) {
        Deliver([&] { target->OnScroll({screen, screen, {0, 0}, delta, hit}); });
    }
}

void UiSystem::TypeText(const std::string& text) {
    // Text typed while no field has the focus is dropped.
    if (TextEntry* field = Focused()) field->Insert(text);
}

void UiSystem::PressKey(UiKey key) {
    TextEntry* field = Focused();
    if (!field) return;
    if (key == UiKey::Backspace) field->Backspace();
    if (key == UiKey::Enter) field->Submit();
}

void UiSystem::SetFocus(TextEntry* field) {
    TextEntry* old = Focused();
    if (old == field) return;
    // Set before either hook runs, so a hook that asks for the focus already sees the new field. A
    // null field clears it.
    focused_ = Handle<Component>(field);
    if (old) old->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
}

TextEntry* UiSystem::Focused() const {
    // Null both when nothing has the focus and when the focused field is gone, so SetFocus sends
    // no hook to a destroyed field.
    return dynamic_cast<TextEntry*>(focused_.Get());
}

}  // namespace engine
