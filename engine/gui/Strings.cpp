/*
 * Keeps one process-wide table of texts and picks the wording for a world's language and controls.
 * add() marks the keys that may have a wording per device, and text() tries that wording only for
 * marked keys. Scene fields check their keys against the same table, so fill it before loading
 * scenes that name them.
 */
#include "engine/gui/Strings.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace eb {

const std::vector<std::string_view>& Strings::languages() {
    static const std::vector<std::string_view> codes{"en", "zh"};
    return codes;
}

std::string Strings::languageOfLocale(std::string_view locale) {
    // Only the first two letters count; an empty or one-letter name gives "en".
    return locale.size() >= 2 && (locale.substr(0, 2) == "zh" || locale.substr(0, 2) == "ZH") ? "zh" : "en";
}

void Strings::Table::add(Entry entry) {
    // A wording "KEY.keyboard" marks KEY, so a text without one looks itself up once a frame.
    const std::string prefix = entry.key + ".";
    // This finds wordings added before their key; the loop below marks a key already there when
    // its wording comes later.
    entry.worded = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key.starts_with(prefix); });
    if (const auto dot = entry.key.rfind('.'); dot != std::string::npos)
        for (Entry& e : entries_)
            if (e.key == std::string_view(entry.key).substr(0, dot)) e.worded = true;
    // The mark was worked out afresh above, so replacing an entry does not lose it.
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == entry.key; });
    if (same != entries_.end())
        *same = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

const Strings::Entry* Strings::Table::find(std::string_view key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    // Points into the vector, so a later add() may leave it dangling; don't keep it.
    return it == entries_.end() ? nullptr : &*it;
}

Strings::Table& Strings::table() {
    static Table shared;
    return shared;
}

std::string Strings::text(std::string_view key) const {
    const Entry* entry = table().find(key);
    if (!entry) return "[" + std::string(key) + "]";
    // A marked key may still lack a wording for these controls, and then its plain entry is used.
    if (entry->worded && !controls.empty())
        if (const Entry* worded = table().find(std::string(key) + "." + controls)) return worded->in(language);
    return entry->in(language);
}

AssetField textKeyField(std::string& key) {
    AssetField field;
    field.kind = "string";
    // Holds the caller's string by reference, so that string must outlive the field. An empty name
    // clears the key.
    field.assign = [&key](std::string_view name) {
        if (!name.empty() && !Strings::table().find(name)) return false;
        key = std::string(name);
        return true;
    };
    field.name = [&key] { return key; };
    return field;
}

}  // namespace eb
