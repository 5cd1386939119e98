#pragma once
// The content libraries' low-memory step: entries that can be read again (their names in
// `rereadable`) and that no one but the library holds are erased. The number erased.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eb {

template <class Ref>
int dropUnheld(std::unordered_map<std::string, Ref>& entries, std::unordered_set<std::string>& rereadable) {
    int dropped = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        if (rereadable.count(it->first) && it->second.use_count() == 1) {
            rereadable.erase(it->first);
            it = entries.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace eb
