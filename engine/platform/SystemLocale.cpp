/*
 * Joins SDL's first language and country with an underscore ("zh" and "CN" give "zh_CN"), or
 * returns the first non-empty environment variable as it stands.
 */
#include "engine/platform/SystemLocale.h"

#include <cstdlib>

#include <SDL.h>

namespace eb {

std::string systemLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first;
        if (locales[0].language) first = std::string(locales[0].language) + (locales[0].country ? std::string("_") + locales[0].country : "");
        // The language and country strings go with this one block, so they are copied first.
        SDL_free(locales);
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace eb
