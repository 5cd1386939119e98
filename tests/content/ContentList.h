#pragma once
// Reads the list a content tool writes beside what it made: one entry per line, the content
// name first, then words.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/ContentFolder.h"

namespace eb::contenttest {

struct Entry {
    std::string name;
    std::vector<std::string> words;
    float number(std::size_t i) const { return std::stof(words.at(i)); }
};

inline std::vector<Entry> readList(const std::string& kind, const std::string& file) {
    std::ifstream in(contentFolder(kind) + "/" + file);
    std::vector<Entry> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        Entry e;
        words >> e.name;
        for (std::string w; words >> w;) e.words.push_back(w);
        if (!e.name.empty()) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace eb::contenttest
