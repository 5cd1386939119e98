/*
 * Checks the two converters between UTF-8 and UTF-16 against tables: well-formed text must survive
 * both ways, and malformed input must turn into U+FFFD instead of failing.
 */
#include "engine/host/Utf16.h"

#include <gtest/gtest.h>

TEST(Utf16Test, WellFormedTextRoundTrips) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"onReady", u"onReady"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // modified UTF-8 would mangle NUL
        {"\u00FD\u03F2", u"\u00FD\u03F2"},
        {"\u5ba2\u670d\uFFFD", u"\u5ba2\u670d\uFFFD"},
        {"\U0001F600\U0010FFFF", u"\U0001F600\U0010FFFF"},  // surrogate pairs
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(eb::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(eb::utf16ToUtf8(c.utf16), c.utf8);
    }
}

// A sequence that starts validly but breaks off gives one U+FFFD, so E5 AE becomes one. Where the
// second byte can't follow the first, the bytes count singly: A0 is not allowed after ED, so ED A0
// 80 becomes three.
TEST(Utf16Test, MalformedSequencesBecomeReplacementCharacters) {
    const struct {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short", "\xE5\xAE", u"\uFFFD"},
        {"cut short before ASCII", "\xF0\x9F\x98z", u"\uFFFDz"},
        {"never valid", "\xFF\xFE", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eb::utf8ToUtf16(c.utf8), c.utf16);
    }
    // Unpaired surrogates: a high one at the end, and a low one whose neighbour must survive.
    EXPECT_EQ(eb::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\uFFFD");
    EXPECT_EQ(eb::utf16ToUtf8(std::u16string{char16_t(0xDC00), u'a'}), "\uFFFDa");
}
