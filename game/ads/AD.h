#pragma once
// The names of the host's commands: each is the Java method of the host activity that the
// command calls, so they must match the host letter for letter.

#include <string_view>

namespace game {

// Put before a command's name to send its test variant.
inline constexpr std::string_view kAdTestPrefix = "Test";

struct AD {
    static constexpr std::string_view Interstitial = "ADInterstitial";  // only sent as its test variant
    static constexpr std::string_view Video = "ADShowVideo";
    static constexpr std::string_view NativeNt = "ADShowNativeNt";
    static constexpr std::string_view Native = "ADShowNative";
    static constexpr std::string_view iconNative = "showIconNavtive";
    static constexpr std::string_view HideNative = "ADHideNative";
    static constexpr std::string_view Quit = "ADShowQuit";
    static constexpr std::string_view MoreExciting = "ADShowMoreExciting";
    static constexpr std::string_view Yscl = "YinSiZhengCe";  // the privacy-policy page
    static constexpr std::string_view Alert = "ADShowAlert";
    static constexpr std::string_view Toast = "ADShowTost";
    static constexpr std::string_view TestNative = "TestADShowNative";
    static constexpr std::string_view TestInterstitial = "TestADInterstitial";
    static constexpr std::string_view TestVideo = "TestADShowVideo";
    static constexpr std::string_view Ready = "onReady";
    static constexpr std::string_view ChannelInfo = "onChannelInfo";
};

// The test variants are the prefix plus the plain name.
static_assert(AD::TestNative.starts_with(kAdTestPrefix) && AD::TestNative.substr(kAdTestPrefix.size()) == AD::Native);
static_assert(AD::TestInterstitial.starts_with(kAdTestPrefix) &&
              AD::TestInterstitial.substr(kAdTestPrefix.size()) == AD::Interstitial);
static_assert(AD::TestVideo.starts_with(kAdTestPrefix) && AD::TestVideo.substr(kAdTestPrefix.size()) == AD::Video);

}  // namespace game
