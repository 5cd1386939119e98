#pragma once
// Text between our UTF-8 and Java's UTF-16. JNI's own *UTF functions use modified UTF-8, which
// differs for NUL and for characters beyond the BMP, so the host bridge converts itself.

#include <string>
#include <string_view>

namespace eb {

std::u16string utf8ToUtf16(std::string_view text);    // a malformed sequence becomes U+FFFD
std::string utf16ToUtf8(std::u16string_view text);    // a lone surrogate becomes U+FFFD

}  // namespace eb
