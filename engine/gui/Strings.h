#pragma once
// The on-screen texts by name, in every language the game has. The game fills the table once
// (it is process-wide, as the component registry is); each world shows it in its own language.
// A GuiText or TextLabel with a key shows its entry, so a change of language shows at once.
//
//   eb::Strings::table().add({"menu.play", "Play", "开始"});
//   world.system<eb::Strings>().language = "zh";
//   world.system<eb::Strings>().text("menu.play");   // "开始"

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace eb {

class Strings : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // The languages, by the codes the settings keep; the first is what an unknown one falls to.
    static const std::vector<std::string_view>& languages();  // "en", "zh"
    // "zh" for a Chinese locale name ("zh_CN.UTF-8", "zh-Hans"), else "en".
    static std::string languageOfLocale(std::string_view locale);

    struct Entry {
        std::string key;
        std::string en;
        std::string zh;
        const std::string& in(std::string_view language) const { return language == "zh" ? zh : en; }
        bool worded = false;  // the table also has "KEY.<controls>" entries for it (set by add)
    };
    class Table {
    public:
        void add(Entry entry);  // a key added again takes the new texts
        const Entry* find(std::string_view key) const;
        const std::vector<Entry>& entries() const { return entries_; }

    private:
        std::vector<Entry> entries_;
    };
    static Table& table();

    std::string language = "en";
    // The device's wording, for texts that name the controls: "keyboard" at a desktop, empty on
    // a touch screen. An entry "KEY.keyboard" then stands for "KEY".
    std::string controls;

    // The key's text in this world's language (and controls, when the table has that wording);
    // "[key]" for a key the table lacks, so a missing entry shows on the screen instead of a blank.
    std::string text(std::string_view key) const;
    // A screen text's words: its key's entry, or its own text when it has no key.
    std::string shown(const std::string& text, const std::string& key) const { return key.empty() ? text : this->text(key); }
};

// The "key" field of a screen text: a scene naming a key the table lacks is refused.
struct AssetField;
AssetField textKeyField(std::string& key);

}  // namespace eb
