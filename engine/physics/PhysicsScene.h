#pragma once
// Private to engine/physics: the Bullet world behind PhysicsWorld, and each collider's Bullet
// side. The game never includes this header.
//
// Contents: filter groups · ColliderState · PhysicsScene (colliders, bodies, sync, queries,
// ignored pairs, the step and its reports, helpers for the character mover)

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace eb {

class CharacterMover;
class RigidBody;
class SceneObject;
class World;

// Broadphase groups. Each mask names only what can matter to the group: static geometry never
// pairs with static geometry or with static trigger volumes, which keeps a level of a few
// hundred boxes cheap to step.
namespace group {
inline constexpr int kStatic = 1;          // solid, never moved
inline constexpr int kMoving = 2;          // solid, moved by its transform (or a kinematic body)
inline constexpr int kBody = 4;            // simulated body
inline constexpr int kMover = 8;           // character mover
inline constexpr int kTrigger = 16;        // trigger volume that stays put
inline constexpr int kMovingTrigger = 32;  // trigger volume that moves
inline constexpr int kTriggers = kTrigger | kMovingTrigger;
inline constexpr int kSolids = kStatic | kMoving | kBody | kMover;
}  // namespace group

enum class ColliderRole { Static, Moving, Body, Mover };

// A Bullet object's user index 3: placed only by the scene (not a body, which the solver moves,
// nor a mover, which moves itself in its own queries).
inline constexpr int kPlacedByScene = 1;

// Small helpers the scene's files share.
namespace physics_detail {
bool finite(glm::vec3 v);
bool finite(const glm::quat& q);
std::string format(glm::vec3 v);  // "(1, 2, 3)" for error lines
bool sameHierarchy(const SceneObject& a, const SceneObject& b);  // one object, or one above the other
}  // namespace physics_detail

// The settings a Bullet object was built from; a change means a rebuild.
struct ColliderSettings {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 centre{0, 0, 0};
    glm::vec3 size{0, 0, 0};
    float radius = 0;
    float height = 0;
    bool isTrigger = false;
    bool moves = false;
    std::size_t meshVertices = 0;
    std::size_t meshTriangles = 0;
    bool operator==(const ColliderSettings&) const = default;
};

namespace physics_detail {
ColliderSettings settingsOf(const Collider& c);  // what a collider asks of its Bullet object now
}  // namespace physics_detail

struct ColliderState {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // its object's
    std::uint64_t serial = 0;      // creation order: keeps reports in a fixed order
    bool isMover = false;

    // Build
    ColliderSettings settings;     // as last built (or as last refused)
    bool built = false;            // settings were read at least once
    bool valid = false;            // they made a usable shape
    bool pending = false;          // in the scene's pending list
    bool settingsWritten = false;  // in the scene's list of those to compare at the next step
    bool badPose = false;          // its transform holds a NaN or infinity (logged once)
    bool promoted = false;         // was static, then its transform moved it
    bool seenStep = false;         // in the world for a physics step since it was built
    bool awaitingStep = false;     // in the scene's list of those not yet seen by a step
    ColliderRole role = ColliderRole::Static;
    RigidBody* body = nullptr;     // the body that drives it
    bool kinematic = false;
    glm::vec3 scale{1, 1, 1};      // the object's scale when built

    // Bullet side
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshPoints;
    std::vector<int> meshIndices;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody when driven by a body
    bool inWorld = false;
    int group = 0;
    int mask = 0;

    // The pose last seen: transform stamp and the shape's world pose
    std::uint64_t stamp = 0;
    glm::vec3 objectPosition{0, 0, 0};
    glm::quat objectRotation{1, 0, 0, 0};
    glm::vec3 position{0, 0, 0};   // the shape's centre in the world
    glm::quat rotation{1, 0, 0, 0};
    std::uint64_t placedAt = 0;    // the scene's step count when Bullet was last given its pose
    // Scaled dimensions for the exact ray tests
    glm::vec3 halfExtents{0, 0, 0};
    float shapeRadius = 0;
    float halfSegment = 0;         // capsule: half the distance between the cap centres

    std::vector<ColliderState*> ignored;  // pairs that pass through each other
    glm::vec3 stepVelocity{0, 0, 0};      // a body's velocity as the step began: at the contact
};

// Bullet's dispatcher, counting the scene's simulation steps: a trigger pair whose colliders
// have not been placed anew since the step before keeps the overlap that step found, without a
// second run of the narrow phase (the same poses would give the same contacts).
class StepDispatcher : public btCollisionDispatcher {
public:
    explicit StepDispatcher(btCollisionConfiguration* configuration);
    std::uint64_t steps = 0;  // simulation steps begun
};

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // Colliders and bodies (from the components' engine hooks)
    ColliderState* add(Collider& collider);
    void changed(ColliderState& state);          // enabled, shown or settings: reconsider soon
    void settingsChanged(ColliderState& state);  // a setting was written: compared at the next step
    void remove(ColliderState& state, bool reportExits = true);  // destroyed: exits, Bullet side gone
    void refreshNow(ColliderState& state);
    void bodyChanged(SceneObject& object);       // a body came, went or was switched
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    static ColliderState* stateOf(const Collider& c) { return c.state_; }
    static btRigidBody* rigid(const ColliderState& s) { return s.object ? btRigidBody::upcast(s.object.get()) : nullptr; }

    // Bringing Bullet up to date: pending builds and moved transforms (cheap when nothing
    // changed); the step's pass also notices changed settings.
    void syncForQuery();
    void syncAll();

    // Queries
    std::optional<RayHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, const QueryOptions& options);
    std::vector<Collider*> overlap(btConvexShape& shape, const btTransform& pose, const QueryOptions& options);

    // Ignored pairs
    void setIgnored(ColliderState& a, ColliderState& b, bool ignored);
    static bool isIgnored(const ColliderState& a, const ColliderState& b);

    // The fixed step
    void step(float dt);
    void setGravity(glm::vec3 gravity);

    // For the character mover
    struct Candidate {
        btCollisionObject* object;
        ColliderState* state;
        btVector3 min, max;
    };
    void gatherSolids(const btVector3& min, const btVector3& max, const ColliderState& self, std::vector<Candidate>& out);
    void placeMover(ColliderState& state, glm::vec3 objectPosition);  // after a move
    btCollisionWorld& collisionWorld() { return *dynamics_; }
    World& world() { return world_; }

    // Conversions
    static btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
    static glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
    static std::string describe(const Collider& c);  // "Collider on 'Crate'"

private:
    // Two colliders touching (solid contact or trigger overlap) after a step.
    struct ContactPair {
        ColliderState* a;  // lower serial
        ColliderState* b;
        bool trigger;
        std::vector<ContactPoint> contacts;  // normals from b towards a
    };
    enum class Event { Begin, Stay, End };

    void reconcile(ColliderState& state);
    bool build(ColliderState& state);
    bool buildShape(ColliderState& state, glm::vec3 scale, std::string& error);
    void destroyObject(ColliderState& state);
    void addToWorld(ColliderState& state);
    void removeFromWorld(ColliderState& state);
    void regroup(ColliderState& state);
    void assignGroup(ColliderState& state);
    void syncPose(ColliderState& state, bool force);
    bool readPose(ColliderState& state, glm::vec3& objectPosition, glm::quat& objectRotation, glm::vec3& scale);
    void placeShape(ColliderState& state, glm::vec3 objectPosition, glm::quat objectRotation);
    void syncMoved();
    void collectSubtree(const Transform& root, std::vector<ColliderState*>& out) const;
    void processPending();
    void applyBodySettings();
    void writeBackBodies();
    void gatherContactPairs(std::vector<ContactPair>& out);
    void report(const ContactPair& pair, Event event, bool skipDying);
    glm::vec3 velocityOf(const ColliderState& state) const;

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<StepDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<ColliderState>> states_;
    std::vector<ColliderState*> pending_;
    std::vector<RigidBody*> bodies_;
    std::vector<ColliderState*> rigidStates_;  // those with a Bullet rigid body, in creation order
    std::vector<ColliderState*> moverStates_;  // the character movers', in creation order
    std::vector<ColliderState*> unseen_;
    std::vector<ColliderState*> settingsWritten_;  // settings set since the last step       // built and not yet in the world for a step
    std::vector<ContactPair> pairs_;       // touching at the end of the last step, sorted
    std::vector<ContactPair> scratch_;
    std::vector<std::pair<ContactPair, Event>> events_;  // the step's reports, in their order
    std::vector<const btDbvtNode*> rayLagging_, rayStack_;  // ray casts' scratch lists
    std::uint64_t nextSerial_ = 1;
    // Each collider by its object's transform, to find those on what moved.
    std::unordered_map<const Transform*, std::vector<ColliderState*>> byTransform_;
    std::vector<ColliderState*> movedStates_;     // sync's scratch lists
    mutable std::vector<const Transform*> walk_;
    glm::vec3 gravity_{0, -9.81f, 0};
};

}  // namespace eb
