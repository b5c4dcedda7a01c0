#pragma once

// A frame shaped like the game's main screen with a full market and cargo list: status
// texts, six market rows and twelve cargo rows (rounded backgrounds, icons, names, prices,
// counts), the station toggles and the buttons along the bottom. About 200 commands, half
// of them text. `variant` changes one colour and one count, as a click would.

#include "engine/render/DrawList.h"

#include "engine/platform/sdl/PngWriter.h"
#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fortydays_bench {

using namespace engine;

inline DrawList MainScreenFrame(int variant)
{
    DrawList list;
    auto& c = list.commands;
    const Color white{255, 255, 255, 255}, dim{180, 186, 200, 255}, gold{250, 210, 90, 255};
    c.push_back(FillRectCommand{{0, 0, 720, 1280}, {30, 34, 46, 255}, 0});
    c.push_back(FillRectCommand{{0, 0, 720, 180}, {44, 50, 68, 255}, 0});
    const char* labels[] = {"现金", "存款", "欠款", "健康", "名声", "仓库"};
    const char* values[] = {"2000", "0", "5000", "100", "100", "0/100"};
    for (int i = 0; i < 6; ++i) {
        const float x = 24 + static_cast<float>(i % 3) * 232,
                    y = 24 + static_cast<float>(i / 3) * 76;
        c.push_back(TextCommand{{x, y}, labels[i], 24, dim});
        c.push_back(TextCommand{{x + 70, y}, values[i], 28, white});
    }
    c.push_back(
        TextCommand{{560, 140}, "第 " + std::to_string(1 + variant % 2) + "/40 天", 24, gold});
    const char* goods[] = {"进口香烟",   "走私汽车", "盗版光盘", "假白酒",
                           "上海小宝贝", "进口玩具", "水货手机", "伪劣化妆品",
                           "二手电脑",   "名牌手表", "古董花瓶", "山寨球鞋"};
    auto row = [&](float y, const std::string& name, int price, int count, bool selected) {
        c.push_back(FillRectCommand{
            {16, y, 688, 64}, selected ? Color{70, 90, 140, 255} : Color{52, 58, 78, 255}, 12});
        c.push_back(ImageCommand{{28, y + 8, 48, 48}, "Icons/good", white, 8});
        c.push_back(TextCommand{{92, y + 14}, name, 28, white});
        c.push_back(TextCommand{{420, y + 14}, std::to_string(price) + " 元", 28, gold});
        c.push_back(TextCommand{{600, y + 14}, std::to_string(count), 28, dim});
    };
    c.push_back(TextCommand{{24, 196}, "黑市", 32, white});
    c.push_back(PushClipCommand{{0, 240, 720, 440}});
    for (int i = 0; i < 6; ++i)
        row(244 + static_cast<float>(i) * 72, goods[i], 100 + i * 357, 0, i == variant % 6);
    c.push_back(PopClipCommand{});
    c.push_back(TextCommand{{24, 690}, "我的货物", 32, white});
    c.push_back(PushClipCommand{{0, 734, 720, 380}});
    for (int i = 0; i < 12; ++i)
        row(738 + static_cast<float>(i) * 72, goods[i], 90 + i * 211, 1 + i, false);
    c.push_back(PopClipCommand{});
    const char* buttons[] = {"银行", "医院", "中介", "邮局", "设置"};
    for (int i = 0; i < 5; ++i) {
        const float x = 16 + static_cast<float>(i) * 140;
        c.push_back(FillRectCommand{{x, 1130, 128, 64}, {60, 120, 200, 255}, 20});
        c.push_back(TextCommand{{x + 36, 1146}, buttons[i], 28, white});
    }
    const char* stations[] = {"西直门", "积水潭", "东直门", "建国门", "复兴门", "长椿街"};
    for (int i = 0; i < 6; ++i) {
        const float x = 16 + static_cast<float>(i) * 116;
        c.push_back(FillRectCommand{
            {x, 1210, 108, 52}, i == 0 ? Color{200, 80, 60, 255} : Color{52, 58, 78, 200}, 26});
        c.push_back(TextCommand{{x + 18, 1222}, stations[i], 24, white});
    }
    return list;
}

// The icon the rows draw, made where the resources are looked up. Written aside and renamed
// into place, so that a benchmark starting alongside never reads half a file.
inline void MakeIcon(const std::filesystem::path& root)
{
    const auto icon = root / "Icons" / "good.png";
    if (std::filesystem::exists(icon)) return;
    std::filesystem::create_directories(root / "Icons");
    auto temporary = icon;
    temporary += "." + std::to_string(::getpid()) + ".tmp";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 190, 60, 255));
    const SDL_Rect inner{16, 16, 32, 32};
    SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 120, 60, 20, 255));
    const bool written = engine::WritePng(*s, temporary);
    SDL_FreeSurface(s);
    if (!written) throw std::runtime_error("cannot write " + temporary.string());
    std::error_code ec;
    std::filesystem::rename(temporary, icon, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

} // namespace fortydays_bench
