#include "content/tools/Sounds.h"

namespace tools {

namespace {
struct KindRow {
    SoundKind kind;
    const char* name;
    float lufs;
};
constexpr KindRow kKinds[] = {
    {SoundKind::Scare, "scare", -14},       {SoundKind::Voice, "voice", -16}, {SoundKind::Effect, "effect", -20},
    {SoundKind::Presence, "presence", -22}, {SoundKind::Step, "step", -24},   {SoundKind::Music, "music", -26},
};
}  // namespace

float targetLoudness(SoundKind kind) { return kKinds[static_cast<int>(kind)].lufs; }
const char* kindName(SoundKind kind) { return kKinds[static_cast<int>(kind)].name; }

std::vector<SoundRecipe> soundTable() {
    std::vector<SoundRecipe> out;
    addStepSounds(out);
    addVoiceSounds(out);
    addMusic(out);
    addDoorSounds(out);
    addThingSounds(out);
    return out;
}

Sound makeSound(const SoundRecipe& recipe) {
    Rng rng(recipe.seed);
    return recipe.make(rng);
}

}  // namespace tools
