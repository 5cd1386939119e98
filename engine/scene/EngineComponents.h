#pragma once
// Puts the engine's own component classes into the table of component classes by name
// ("Collider", "SoundSource", "GuiTexture", ...), and the renderer's picture check into the
// asset checks, so scene files can use them. Once per process; repeat calls do nothing.

namespace eb {

void registerEngineComponents();

}  // namespace eb
