#pragma once
// --trace: follows a run for its top-down picture. After the scene loads it takes the plan; each
// frame it adds where the player (tag "Player") and the enemies (objects with AIfollow,
// AIfollow2 or NPCMovement) are, marks books (tag "book") where they vanish and the player's
// spot where PlayerHealth.health starts to fall; at the end it writes the picture.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/TracePicture.h"

namespace app {

class RunTracer : public eb::WorldSystem {
public:
    using eb::WorldSystem::WorldSystem;

    static constexpr int kPictureSize = 1024;  // pixels of the longer side

    void start();  // after the scene is loaded
    void afterFrame(float dt) override;
    void sceneUnloading() override { books_.clear(); }  // a scene's end takes no book
    bool write(const std::string& path);  // false, logged, when the file cannot be written

    const eb::TracePicture& picture() const { return picture_; }
    int booksTaken() const { return booksTaken_; }
    int hitsTaken() const { return hits_; }

private:
    struct Followed {
        eb::Handle<eb::SceneObject> object;
        int path;
    };
    struct Book {
        eb::Handle<eb::SceneObject> object;
        glm::vec3 last;
    };
    void findNew();

    eb::TracePicture picture_;
    std::vector<Followed> followed_;
    std::vector<Book> books_;
    float lastHealth_ = 0;
    bool falling_ = false;
    bool started_ = false;
    int booksTaken_ = 0;
    int hits_ = 0;
};

}  // namespace app
