/*
 * Draws what the enemies see and where they are heading into the debug drawing, and measures how
 * long a frame's work takes. One system stamps the time after input; the overlay stamps the end of
 * the update, draws its lines if debug drawing is on, and in present() turns the stamps into
 * averages. The debug window reads those averages and the enemies' live fields. The stamps come
 * from one steady clock and meet in present(), which skips the frame while either is missing.
 */
#include "app/EnemyOverlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <imgui.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/DebugWindows.h"
#include "game/enemies/AIfollow.h"
#include "game/enemies/AIfollow2.h"
#include "game/enemies/Chaser.h"
#include "game/enemies/EnemySight.h"
#include "game/enemies/NPCMovement.h"

namespace app {
namespace {

// Red marks a sighting throughout: on the chasers' sight rays, their paths and the eye rays.
// Velmora's lines are the exception and turn to kNear when she sees the player.
constexpr glm::vec4 kSees{1, 0.15f, 0.1f, 1};
constexpr glm::vec4 kSightRay{1, 0.9f, 0.2f, 1};
constexpr glm::vec4 kDoorRay{0.2f, 0.9f, 1, 1};
constexpr glm::vec4 kEye{0.9f, 0.3f, 0.9f, 1};
constexpr glm::vec4 kPath{1, 1, 1, 1};
constexpr glm::vec4 kNear{0.3f, 1, 0.3f, 1};
constexpr glm::vec4 kMiddle{1, 0.9f, 0.2f, 1};
constexpr glm::vec4 kFar{1, 0.3f, 0.2f, 1};
constexpr glm::vec4 kUnseen{0.6f, 0.6f, 0.6f, 1};

// A steady clock never steps back when the system time is set, so differences between two stamps
// stay valid.
long long nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Several flags can be set at once, so the order is a ranking: a chaser that attacks while it also
// sees the player is shown as "attacking", and one at a door while chasing as "chasing".
const char* chaserState(const game::Chaser& c) {
    if (c.attackingPlayer) return "attacking";
    if (c.seePlayer || c.FollowPlayer) return "chasing";
    if (c.DoorClosedVisible || c.DoorOpenVisible) return "at a door";
    if (c.waypointStop) return "waiting at a waypoint";
    return "patrolling";
}

// There is no default case; the "?" after the switch covers a value outside the four.
const char* npcState(game::NPC s) {
    switch (s) {
        case game::NPC::Idle: return "Idle";
        case game::NPC::FreeRoam: return "FreeRoam";
        case game::NPC::Chasing: return "Chasing";
        case game::NPC::RunningAway: return "RunningAway";
    }
    return "?";
}

// Tested from the smallest range up, so the ranges must rise from minimum to maximum. A distance
// equal to a limit still counts to the inner band.
const char* band(const game::NPCMovement& v, float distance) {
    if (distance <= v.minimumRange) return "near";
    if (distance <= v.middleRange) return "middle";
    if (distance <= v.maximumRange) return "far";
    return "out of range";
}

void ring(eb::DebugDraw& debug, glm::vec4 color, glm::vec3 centre, float radius) {
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!(radius > 0)) return;
    constexpr int kSides = 48;
    glm::vec3 last = centre + glm::vec3(radius, 0, 0);
    for (int i = 1; i <= kSides; ++i) {
        // 48 sides make steps of 7.5 degrees; the last one comes back to the starting point and
        // closes the ring, flat at the centre's height.
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        const glm::vec3 p = centre + glm::vec3(std::cos(a) * radius, 0, std::sin(a) * radius);
        debug.line(color, last, p);
        last = p;
    }
}

}  // namespace

void FrameCostStart::afterInput() { start_ = nowNanos(); }

void EnemyOverlay::afterFrame(float /*dt*/) {
    // Stamped before the drawing, so the overlay's own lines do not count as the game's update,
    // and before the early return, because present() needs the stamp even with debug drawing off.
    updateEnd_ = nowNanos();
    if (!world_.system<eb::DebugDraw>().enabled()) return;
    drawChasers();
    drawEyes();
    drawVelmora();
}

void EnemyOverlay::drawChasers() {
    auto& debug = world_.system<eb::DebugDraw>();
    // Both enemy kinds share the base Chaser, so one list serves them. The pointers are gathered
    // anew on each call and not kept.
    std::vector<game::Chaser*> chasers;
    for (auto* c : world_.findAll<game::AIfollow>()) chasers.push_back(c);
    for (auto* c : world_.findAll<game::AIfollow2>()) chasers.push_back(c);
    for (game::Chaser* c : chasers) {
        if (c->yellowRay1) {
            const auto& t = c->yellowRay1->transform;
            debug.ray(c->PlayerVisible ? kSees : kSightRay, t.position(), t.forward() * c->yellowRayLenght);
        }
        if (c->yellowRay2) {
            const auto& t = c->yellowRay2->transform;
            debug.ray(kDoorRay, t.position(), t.forward() * c->yellowRayLenght);
        }
        if (c->navComponent && c->navComponent->hasPath()) {
            // The path begins at the chaser itself, so the line joins it to the first corner.
            std::vector<glm::vec3> path{c->object().transform.position()};
            for (const glm::vec3& p : c->navComponent->pathCorners()) path.push_back(p);
            debug.path(c->seePlayer ? kSees : kPath, path);
        }
    }
}

void EnemyOverlay::drawEyes() {
    auto& debug = world_.system<eb::DebugDraw>();
    for (auto* eye : world_.findAll<game::EnemySight>()) {
        const auto& t = eye->object().transform;
        // The forward direction times eyeDistance makes the drawn line as long as the eye's reach.
        debug.ray(eye->seePlayerTemp ? kSees : kEye, t.position(), t.forward() * eye->eyeDistance);
    }
}

void EnemyOverlay::drawVelmora() {
    auto& debug = world_.system<eb::DebugDraw>();
    for (auto* v : world_.findAll<game::NPCMovement>()) {
        const glm::vec3 at = v->object().transform.position();
        ring(debug, kNear, at, v->minimumRange);
        ring(debug, kMiddle, at, v->middleRange);
        ring(debug, kFar, at, v->maximumRange);
        // The rings are drawn either way; without a point to look at, just the sight lines are
        // left out.
        if (!v->targetSeePoint) continue;
        const glm::vec3 to = v->targetSeePoint->transform.position();
        const glm::vec4 color = v->velmoraSeePlayer ? kNear : kUnseen;
        // Goes over the addresses of the three members and skips an eye that is not set. The
        // colour comes from one flag, so the three lines change together and do not tell which eye
        // sees.
        for (const auto* from : {&v->velmoraEyes, &v->velmoraLeft, &v->velmoraRight})
            if (*from) debug.line(color, (*from)->transform.position(), to);
    }
}

void EnemyOverlay::present() {
    // Looks the system up without relying on it: if the start was never registered or has not
    // stamped yet, there is nothing to measure.
    const auto* start = world_.findSystem<FrameCostStart>();
    if (!start || start->startNanos() == 0 || updateEnd_ == 0) return;
    // Nanoseconds times 1e-3 gives microseconds. This total runs up to now, so it includes the
    // overlay's drawing, while the update share ends at updateEnd_.
    const double micros = static_cast<double>(nowNanos() - start->startNanos()) * 1e-3;
    sum_.cost += micros;
    sum_.update += static_cast<double>(updateEnd_ - start->startNanos()) * 1e-3;
    sum_.worst = std::max(sum_.worst, micros);
    ++samples_;
    // Until the first full set the figure is the mean so far; a short run would show none else.
    if (samples_ >= kSamples || !steady_) {
        shown_ = {sum_.cost / samples_, sum_.update / samples_, sum_.worst, samples_};
        // Leaves without clearing the sums, so the first set's mean grows: after frames of 100,
        // 200 and 300 us it shows 200, worst 300.
        if (samples_ < kSamples) return;
        steady_ = true;
        // From here on shown_ changes once per kSamples frames, and the worst starts again at
        // zero, so one slow frame does not stay on display for good.
        sum_ = {};
        samples_ = 0;
    }
}

// Shows shown_, not the running sums, so the timing figures hold still long enough to read. The
// enemies' lines are read live.
void EnemyOverlay::fillWindow() {
    ImGui::Text("frame's work %.0f us, of it the game %.0f us", shown_.cost, shown_.update);
    ImGui::Text("  worst %.0f us of the last %d frames", shown_.worst, shown_.frames);
    const eb::SceneObject* player = world_.findWithTag("Player");
    auto distanceTo = [&](const eb::SceneObject& o) {
        // -1 stands for a missing player, since a real distance cannot be negative.
        return player ? glm::distance(player->transform.position(), o.transform.position()) : -1.0f;
    };
    // Takes the base type, so both kinds print the same lines and kind tells them apart.
    auto chaser = [&](const char* kind, game::Chaser& c) {
        ImGui::Separator();
        ImGui::Text("%s '%s': %s", kind, c.object().name.c_str(), chaserState(c));
        ImGui::Text("  seePlayer %d, visible %d, target %s, player %.1f away", c.seePlayer, c.PlayerVisible,
                    c.target ? c.target->name.c_str() : "(none)", distanceTo(c.object()));
    };
    for (auto* c : world_.findAll<game::AIfollow>()) chaser("AIfollow", *c);
    for (auto* c : world_.findAll<game::AIfollow2>()) chaser("AIfollow2", *c);
    for (auto* v : world_.findAll<game::NPCMovement>()) {
        const float d = distanceTo(v->object());
        ImGui::Separator();
        ImGui::Text("NPCMovement '%s': %s", v->object().name.c_str(), npcState(v->myState));
        ImGui::Text("  faced %d, sees him %d, player %.1f away (%s band)", v->isVisible, v->velmoraSeePlayer, d, band(*v, d));
    }
}

int addEnemyOverlay(eb::World& world) {
    // Asked for so that it exists: present() merely looks for it and would measure nothing without
    // it.
    world.system<FrameCostStart>();
    auto& overlay = world.system<EnemyOverlay>();
    // The callback holds a reference to the overlay, so the overlay must live as long as the
    // window does. The caller gets back what add() returns.
    return world.system<eb::DebugWindows>().add("Enemies", [&overlay] {
        // FirstUseEver places the window just when ImGui has no stored position for it, so one the
        // user has moved stays where it was put.
        ImGui::SetWindowPos(ImVec2(60, 200), ImGuiCond_FirstUseEver);
        overlay.fillWindow();
    }, true);
}

}  // namespace app
