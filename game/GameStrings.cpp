/*
 * Holds the game's wording as fixed rows of key, English and Chinese, and gives behaviours a short
 * way to look one up. The rows pass through two stages: registration copies or links them into the
 * one table reached through a static call, and later lookups go through the strings system of a
 * particular world, which settles the language. Registration therefore has to come before the
 * first lookup of these keys. Line breaks and leading spaces are part of a text, as in " a
 * second", which is meant to follow something else on the same line.
 */
#include "game/GameStrings.h"

#include "engine/core/World.h"
#include "engine/gui/Strings.h"

namespace game {
namespace {

// key, English, Simplified Chinese. A line longer than a 4:3 screen's width (480 dp at 12 dp)
// is broken in two.
const eb::Strings::Entry kStrings[] = {
    {"title", "Eight Books", "八本书"},
    {"menu.play", "Play", "开始"},
    {"menu.help", "Help", "帮助"},
    {"menu.quit", "Quit", "退出"},
    {"menu.moreGames", "More games", "更多游戏"},
    {"menu.moreInfo", "More info", "更多信息"},
    {"menu.privacy", "Privacy", "隐私"},
    {"button.back", "Back", "返回"},
    {"button.close", "Close", "关闭"},
    {"button.yes", "Yes", "是"},
    {"button.no", "No", "否"},
    {"button.ok", "OK", "确定"},
    {"difficulty.title", "Choose the difficulty", "选择难度"},
    {"difficulty.easy", "Easy", "简单"},
    {"difficulty.normal", "Normal", "普通"},
    {"difficulty.hard", "Hard", "困难"},
    {"loading", "Loading...", "加载中……"},
    {"help.title", "How to play", "玩法"},
    {"help.text1", "Find the eight books hidden in the house,\nthen leave by the exit door.", "找到藏在房子里的八本书，然后从出口离开。"},
    {"help.text2", "Move with the left stick,\nlook with the right side of the screen.", "用左边的摇杆移动，在屏幕右半边滑动来看。"},
    {"help.text3", "Tap doors, cabinets and wardrobes to open them;\nkeys open locked doors.", "点按门、柜子和衣柜来打开；钥匙能打开锁着的门。"},
    {"help.text2.keyboard", "Move with W A S D, look with the mouse;\nTab frees the pointer for the buttons.", "用 W A S D 移动，用鼠标看；按 Tab 放开鼠标去点按钮。"},
    {"help.text3.keyboard", "Click or press E on doors, cabinets, wardrobes\nto open them; keys open locked doors.", "点击或按 E 打开门、柜子和衣柜；钥匙能打开锁着的门。"},
    {"help.text4", "Switch the flashlight off to hide.\nDo not look at her for long.", "关掉手电筒可以躲藏。不要盯着她看太久。"},
    {"options.title", "Options", "设置"},
    {"options.sensitivity", "Look sensitivity", "视角灵敏度"},
    {"options.invert", "Invert look\nup and down", "上下视角反转"},
    {"options.music", "Music volume", "音乐音量"},
    {"options.effects", "Effects volume", "音效音量"},
    {"options.vibration", "Vibration", "振动"},
    {"options.language", "Language", "语言"},
    {"options.frameRate", "Frame-rate cap", "帧率上限"},
    {"options.on", "On", "开"},
    {"options.off", "Off", "关"},
    {"options.noCap", "None", "不限"},
    {"options.perSecond", " a second", " 帧每秒"},
    {"privacy.title", "Privacy", "隐私"},
    {"privacy.text1", "Eight Books collects no personal information\nand sends nothing about you anywhere.", "《八本书》不收集任何个人信息，\n也不会把关于你的任何东西发送到任何地方。"},
    {"privacy.text2", "Your settings (look, sound, language)\nare kept on this device only.", "你的设置（视角、声音、语言）只保存在这台设备上。"},
    {"privacy.text3", "The app that runs the game may show advertisements;\ntheir networks have their own policies.", "运行游戏的应用可能会显示广告；\n广告网络有各自的政策。"},
    {"privacy.text4", "Questions: write to the address on the main screen.", "如有问题，请写信到主屏幕上的地址。"},
    {"level.allBooks", "All eight books found. Find the exit!", "八本书都找到了。快找出口！"},
    {"level.needBooks", "You need all eight books to leave", "你需要全部八本书才能离开"},
    {"level.doorLocked", "The door is locked", "门锁着"},
    {"level.keyUsed", "One key used", "用掉了一把钥匙"},
    {"level.needMap", "You should find the map first", "你应该先找到地图"},
    {"level.gameOver", "GAME OVER", "游戏结束"},
    {"level.escaped", "You escaped with the eight books.", "你带着八本书逃出来了。"},
    {"pause.quitTitle", "Quit to the menu?", "回到主菜单？"},
    {"chance.title", "One more chance?", "再给一次机会？"},
    {"chance.watchVideo", "Watch a video", "看一段视频"},
    {"chance.noThanks", "No thanks", "不用了"},
    {"network.problem", "Network problem. Please try again later.", "网络出现问题，请稍后再试。"},
};

}  // namespace

// Has no guard against repeats: a second direct call would add every row again. The single run
// comes from registerGameComponents(), whose static initialiser calls this last, after the
// component classes are registered.
void registerGameStrings() {
    // A new text needs only a new row above, since the loop takes the whole array. The array has
    // static storage, so its rows outlive any world that shows them.
    for (const eb::Strings::Entry& entry : kStrings) eb::Strings::table().add(entry);
}

// Goes through the world rather than the shared table because the language belongs to the world:
// "menu.play" gives "Play" in English and "开始" in Chinese. The result is the caller's own string,
// so a label already filled from it keeps its old wording after a language change until the text
// is asked for again.
std::string text(eb::World& world, std::string_view key) { return world.system<eb::Strings>().text(key); }

}  // namespace game
