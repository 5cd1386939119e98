#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/gui/ImmediateGui.h"
#include "engine/input/Input.h"

namespace eb {

World::World() : ownedInput_(std::make_unique<Input>()), input(*ownedInput_), gui_(std::make_unique<ImmediateGui>()) {}

World::~World() {
    // Components' detaching hooks may still reach systems: destroy objects first.
    for (const auto& object : objects_)
        if (!object->transform.parent()) destroy(*object);
    applyDestroys();
    systems_.clear();
}

void World::setGui(std::unique_ptr<ImmediateGui> gui) { gui_ = std::move(gui); }

// ---- Objects ---------------------------------------------------------------------------

SceneObject& World::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.creationOrder_ = ++objectsMade_;
    if (parent) object.transform.setParent(&parent->transform, false);
    return object;
}

void World::componentAdded(Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(b);
        pending_.push_back(b);
    }
    component.attached();
    component.syncActive();
}

void World::destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    // Mark the whole subtree, so a child destroyed later in the frame is not queued twice.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (Transform* child : o->transform.children()) stack.push_back(&child->object());
    }
    destroyObjects_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    destroyComponents_.push_back(&component);
}

void World::destroyNow(SceneObject& object) {
    if (busy_ > 0)
        refuseWhileBusy("World::destroyNow('" + object.path() +
                        "') called while the world runs its behaviours and systems; use World::destroy, which takes "
                        "effect at the end of the frame");
    destroy(object);
    applyDestroys();
}

void World::refuseWhileBusy(const std::string& what) {
    // Going on would free objects the walk is still reading: a programmer error, in every build.
    log.error(what);
    std::fprintf(stderr, "eightbooks: %s\n", what.c_str());
    std::abort();
}

void World::applyDestroys() {
    std::vector<std::unique_ptr<SceneObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    // A detaching hook may destroy more: repeat until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();

        auto retire = [](Component& c) {
            c.destroyRequested_ = true;
            c.syncActive(true);
            c.detaching();
            c.life_.reset();
        };
        for (Component* c : components) {
            SceneObject& owner = c->object();
            if (owner.destroyRequested_) continue;  // goes with its object below
            retire(*c);
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                if (c->behaviour_) std::erase(owner.behaviours_, c->behaviour_);
                deadComponents.push_back(std::move(*it));
                list.erase(it);
            }
        }
        // Children first, so each object's components detach while its parents still exist.
        // A child queued before its parent is in both subtrees: it retires once.
        std::vector<SceneObject*> order;
        for (SceneObject* root : objects) {
            std::vector<SceneObject*> stack{root};
            std::size_t start = order.size();
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                order.push_back(o);
                for (Transform* child : o->transform.children()) stack.push_back(&child->object());
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(start), order.end());
        }
        {
            // A set, not a search of the list: a whole level goes at once on every unload.
            std::unordered_set<SceneObject*> seen;
            seen.reserve(order.size());
            std::erase_if(order, [&](SceneObject* o) { return !seen.insert(o).second; });
        }
        for (SceneObject* o : order) {
            o->destroyRequested_ = true;
            for (auto& c : o->components_) retire(*c);
            o->life_.reset();
        }
        Transform::unlinkForDestroy(order);

        std::erase_if(behaviours_, [](const Behaviour* b) { return b->destroyRequested(); });
        std::erase_if(pending_, [](const Behaviour* b) { return b->destroyRequested(); });
        for (auto& object : objects_)
            if (object->destroyRequested_ && !object->life_) deadObjects.push_back(std::move(object));
        std::erase_if(objects_, [](const auto& p) { return !p; });
    }
}

SceneObject* World::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->name == name && !object->destroyRequested_) return object.get();
    return nullptr;
}

SceneObject* World::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->tag == tag && !object->destroyRequested_) return object.get();
    return nullptr;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->tag == tag && !object->destroyRequested_) found.push_back(object.get());
    return found;
}

// ---- The frame -------------------------------------------------------------------------

void World::step() {
    {
        const BusyScope busy(*this);
        runFrame();
    }
    applyDestroys();
    scenes.applyPending();
}

void World::runFrame() {
    advanceTime();
    deliverMessages();
    input.snapshot(time.unscaledTime);
    forEachSystem([](WorldSystem& s) { s.afterInput(); });
    runCreated();
    runStarts();
    forEachLiveBehaviour([](Behaviour& b) { b.readInput(); });
    runPhysics();
    forEachLiveBehaviour([](Behaviour& b) { b.frame(); });
    runRepeats();
    forEachSystem([this](WorldSystem& s) { s.afterFrame(time.deltaTime); });
    forEachSystem([](WorldSystem& s) { s.render(); });
    runGuiPass();
    forEachSystem([](WorldSystem& s) { s.present(); });
}

void World::addSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
    const SystemPhase phase = system->phase();
    const auto place = std::find_if(systems_.begin(), systems_.end(), [&](const auto& s) { return s.second->phase() > phase; });
    systems_.emplace(place, type, std::move(system));
}

template <class F>
void World::forEachSystem(F&& f) {
    // A hook may make another system (a component's first use), which takes its phase's place:
    // after each call the walk goes on from wherever the current one now is.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem* current = systems_[i].second.get();
        f(*current);
        while (systems_[i].second.get() != current) ++i;
    }
}

template <class F>
void World::forEachLiveBehaviour(F&& f) {
    // By index and up to the count at the start: behaviours added now wait for their start.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        // isActiveAndEnabled() spelt out, so the walk over every behaviour calls nothing.
        if (b->started_ && b->enabled() && b->object().activeInHierarchy()) f(*b);
    }
}

void World::advanceTime() {
    float dt = time.fixedFrameTime;
    if (dt <= 0) {
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
        dt = lastStepNanos_ < 0 ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - lastStepNanos_) * 1e-9);
        lastStepNanos_ = now;
        dt = std::min(dt, time.maxDeltaTime);
    }
    time.timeScale = std::max(0.0f, time.timeScale);
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * time.timeScale;
    time.unscaledTime += dt;
    time.time += time.deltaTime;
    ++time.frameCount;
}

void World::deliverMessages() {
    MessageQueue::Taken taken = messages.takeAll();
    const MessageQueue::Losses& lost = taken.losses;
    if (lost.refused > 0)
        log.error(std::to_string(lost.refused) + " host message(s) over " + std::to_string(MessageQueue::kMaxMessageBytes) +
                  " bytes refused, the first '" + lost.firstRefusedHandler + "' for '" + lost.firstRefusedObject +
                  "' of " + std::to_string(lost.firstRefusedBytes) + " bytes");
    if (lost.dropped > 0)
        log.error("host messages: the queue was full, the " + std::to_string(lost.dropped) + " oldest dropped");
    for (Message& m : taken.messages) {
        SceneObject* target = find(m.object);
        if (!target) {
            log.warning("message '" + excerpt(m.handler) + "' for missing object '" + excerpt(m.object) + "' dropped");
            continue;
        }
        bool handled = false;
        target->forEachLiveBehaviour([&](Behaviour& b) { handled = b.receive(m.handler, m.text) || handled; });
        if (!handled)
            log.warning("object '" + excerpt(m.object) + "' has no handler '" + excerpt(m.handler) + "'; message dropped");
    }
}

void World::runCreated() {
    // By index: created() may make new objects, which join the list and run here too.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Behaviour* b = pending_[i];
        if (b->created_ || b->destroyRequested() || !b->object().activeInHierarchy()) continue;
        b->created_ = true;
        b->created();
    }
}

void World::runStarts() {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Behaviour* b = pending_[i];
        if (!b->created_ || b->started_ || b->destroyRequested() || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->sceneStart();
    }
    std::erase_if(pending_, [](const Behaviour* b) { return b->started_; });
}

void World::runPhysics() {
    const float fixed = time.fixedDeltaTime;
    if (fixed <= 0) return;
    physicsLag_ += time.deltaTime;
    const float frameDelta = time.deltaTime;
    int steps = 0;
    // A little slack, so that 0.02 s frames with a 0.02 s step give exactly one step each.
    while (physicsLag_ + 1e-7 >= fixed && steps < time.maxPhysicsStepsPerFrame) {
        time.inPhysicsStep = true;
        time.deltaTime = fixed;
        forEachLiveBehaviour([](Behaviour& b) { b.physicsStep(); });
        forEachSystem([fixed](WorldSystem& s) { s.physicsStep(fixed); });
        physicsLag_ -= fixed;
        ++steps;
    }
    if (steps == time.maxPhysicsStepsPerFrame) physicsLag_ = std::min(physicsLag_, static_cast<double>(fixed));
    time.inPhysicsStep = false;
    time.deltaTime = frameDelta;
}

void World::addRepeat(Behaviour& owner, float firstDelay, float period, std::function<void()> action) {
    const double first = time.time + (std::isfinite(firstDelay) ? std::max(0.0f, firstDelay) : 0.0f);
    // A period too small to move the clock (1e-20 s) would call for ever within one frame.
    if (std::isnan(period) || (period > 0 && !(first + period > first))) {
        log.error(owner.describe("repeating call") + ": period " + std::to_string(period) +
                  " s cannot advance the clock; the call is refused");
        return;
    }
    repeats_.push_back({Handle<Behaviour>(&owner), &owner, first, period, std::move(action), false});
}

void World::cancelRepeats(const Behaviour& owner) {
    for (auto& r : repeats_)
        if (r.ownerKey == &owner) r.owner.reset();
}

void World::runRepeats() {
    for (std::size_t i = 0; i < repeats_.size(); ++i) {
        // The slack absorbs rounding of summed frame times: a call due at 0.9 s runs in the
        // frame that ends at 0.9 s, not one frame late.
        int calls = 0;
        while (repeats_[i].owner && repeats_[i].next <= time.time + 1e-6) {
            if (calls == kMaxRepeatCallsPerFrame) {
                // Too short a period for the frame rate: the backlog is dropped, not run.
                if (!repeats_[i].capped) {
                    repeats_[i].capped = true;
                    log.error(repeats_[i].owner->describe("repeating call") + ": its period of " +
                              std::to_string(repeats_[i].period) + " s asks for more than " +
                              std::to_string(kMaxRepeatCallsPerFrame) + " calls in one frame; the rest are skipped");
                }
                repeats_[i].next = time.time + repeats_[i].period;
                break;
            }
            ++calls;
            auto action = repeats_[i].action;  // the action may add repeats and move the list
            if (repeats_[i].period > 0)
                repeats_[i].next += repeats_[i].period;
            else
                repeats_[i].owner.reset();
            action();
        }
    }
    std::erase_if(repeats_, [](const Repeat& r) { return !r.owner; });
}

void World::runGuiPass() {
    gui_->beginPass();
    forEachLiveBehaviour([this](Behaviour& b) {
        guiCaller_ = &b;
        b.guiPass();
    });
    guiCaller_ = nullptr;
    gui_->endPass();
}

// ---- Scenes ----------------------------------------------------------------------------

void World::unloadScene() {
    log.forgetCauses();  // a new scene's faults are said again
    forEachSystem([](WorldSystem& s) { s.sceneUnloading(); });
    // A marked object under an unmarked parent leaves it rather than die with it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        Transform* parent = object.transform.parent();
        if (object.survivesLoads_ && parent && !parent->object().survivesLoads()) object.transform.setParent(nullptr, true);
    }
    for (const auto& object : objects_)
        if (!object->transform.parent() && !object->survivesLoads()) destroy(*object);
    applyDestroys();
}

void World::sceneBuilt() {
    const BusyScope busy(*this);
    forEachSystem([](WorldSystem& s) { s.sceneLoaded(); });
    // The scene's objects come to life with the load; their scene start waits for the frame.
    runCreated();
}

}  // namespace eb
