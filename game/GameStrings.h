#pragma once
// Every on-screen text of the game, by name, in English and Simplified Chinese: the scenes'
// texts name these keys, and the behaviours that write a text take it from here.

#include <string>
#include <string_view>

namespace eb {
class World;
}

namespace game {

void registerGameStrings();  // fills eb::Strings::table(); once, with the components

// The key's text in the world's language.
std::string text(eb::World& world, std::string_view key);

}  // namespace game
