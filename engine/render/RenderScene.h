#pragma once
// What the renderer draws: the mesh renderers and lights that are on (enabled, on a shown
// object), in scene order (the order their objects were made, then their order on the
// object). Each registers itself as it comes on and leaves as it goes off or is destroyed, as
// colliders do with physics, so a frame reads three short lists instead of walking the scene.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class Component;
class MeshRenderer;
class PointLight;
class SpotLight;

class RenderScene : public WorldSystem {
public:
    SystemPhase phase() const override { return SystemPhase::Render; }
    explicit RenderScene(World& world) : WorldSystem(world) {}

    // Reading, in scene order
    const std::vector<MeshRenderer*>& meshRenderers() { return meshRenderers_.items(); }
    const std::vector<PointLight*>& pointLights() { return pointLights_.items(); }
    const std::vector<SpotLight*>& spotLights() { return spotLights_.items(); }

    // Engine use: the components' activeChanged hooks (on: joins the list, off: leaves it)
    void follow(MeshRenderer& c, bool on);
    void follow(PointLight& c, bool on);
    void follow(SpotLight& c, bool on);

private:
    using Key = std::pair<std::uint64_t, std::size_t>;  // the object's place, the component's on it
    static Key keyOf(const Component& c);

    // Kept sorted by key; a removal leaves a gap, closed at the next read, so a scene's
    // unload costs one pass rather than one shift per component.
    template <class T>
    class Ordered {
    public:
        void add(T& c) {
            const Key key = keyOf(c);
            keys_[&c] = key;
            // After equal keys: a place on an object can be reused once a component before it goes.
            auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                                       [](const Key& k, const Entry& e) { return k < e.key; });
            entries_.insert(at, {key, &c});
            dirty_ = true;
        }
        void remove(T& c) {
            const auto k = keys_.find(&c);
            if (k == keys_.end()) return;
            auto at = std::lower_bound(entries_.begin(), entries_.end(), k->second,
                                       [](const Entry& e, const Key& key) { return e.key < key; });
            for (; at != entries_.end() && at->key == k->second; ++at)
                if (at->item == &c) at->item = nullptr;
            keys_.erase(k);
            dirty_ = true;
        }
        const std::vector<T*>& items() {
            if (dirty_) {
                std::erase_if(entries_, [](const Entry& e) { return !e.item; });
                items_.clear();
                for (const Entry& e : entries_) items_.push_back(e.item);
                dirty_ = false;
            }
            return items_;
        }

    private:
        struct Entry {
            Key key;
            T* item;
        };
        std::vector<Entry> entries_;
        std::unordered_map<const T*, Key> keys_;
        std::vector<T*> items_;
        bool dirty_ = false;
    };

    Ordered<MeshRenderer> meshRenderers_;
    Ordered<PointLight> pointLights_;
    Ordered<SpotLight> spotLights_;
};

}  // namespace eb
