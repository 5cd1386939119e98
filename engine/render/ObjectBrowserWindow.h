#pragma once
// The object browser, a debug window: the scene's objects by name (a filter narrows them); the one
// picked shows its components with the fields each lists in fields(), edited live.

namespace eb {

class World;
class FieldVisitor;
class Component;

int addObjectBrowserWindow(World& world);  // the DebugWindows id

// Draws one component's fields as ImGui controls that write straight into them (an ImGui
// frame must be open). Tests and other windows use it too.
void editFields(Component& component);

}  // namespace eb
