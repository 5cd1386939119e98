#pragma once
// The scene pass's test of what the house's walls hide (not for game/): the big boxes that stand
// still (walls, floors, ceilings) are drawn as depth alone into a coarse picture of the view,
// and a draw whose bounds lie wholly behind them there is skipped. Only pixels a box covers
// whole count, each at the farthest depth of the face that covers it, so nothing that shows
// even through a gap of one coarse pixel is ever skipped.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace eb {

// True when bounds (low, high), placed in clip space by clip, lie wholly beyond one plane of
// the view: nothing of them shows.
bool outsideView(const glm::mat4& clip, glm::vec3 low, glm::vec3 high);

class OcclusionBuffer {
public:
    static constexpr int kWidth = 160, kHeight = 90;
    static constexpr float kNear = 0.05f;  // in front of the eye, in metres

    void begin(const glm::mat4& viewProjection);
    // A box of one unit about the origin (the Box primitive) placed by model.
    void addBox(const glm::mat4& model);
    // Whether bounds (low, high in the space model places) are wholly behind what was added.
    bool hidden(const glm::mat4& model, glm::vec3 low, glm::vec3 high) const;

    int occluders() const { return occluders_; }

private:
    static constexpr int kSplits = 6;  // halvings of big bounds before they count as shown
    void face4(const glm::vec4* corners);               // a box's face in clip space, in turn
    bool hiddenPart(const glm::mat4& clip, const glm::mat4& model, glm::vec3 low, glm::vec3 high, int splits) const;
    bool behind(float lowX, float lowY, float highX, float highY, float nearest) const;
    void fill(const glm::vec3* corners, int count);        // pixels and depth (w), a convex polygon

    glm::mat4 viewProjection_{1};
    std::vector<float> depth_;  // per coarse pixel: the nearest depth that covers it whole
    std::vector<unsigned char> inside_;  // per pixel corner of the face being drawn
    std::vector<float> inverse_;         // and 1/w there
    int occluders_ = 0;
};

}  // namespace eb
