#pragma once

// A running first scene on its own temporary data and resource folders, with the few
// stand-in panel resources the model opens, table files written per test, and recorders
// for what the player would see: confirm dialogs, fly texts, refresh events, log lines.

#include "Gen/ByteBuf.h"
#include "Gen/ItemConfig.h"
#include "Gen/common/TbGlobal.h"
#include "System/Data.h"
#include "System/Eventer.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/Player.h"
#include "System/PlayerData.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/PanelConfirm.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"

#include "support/LoggedErrors.h"
#include "unit/EngineFixture.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct GoodRow {
    int32_t id;
    std::string name;
    int32_t price;
    int32_t addPrice;
    bool isInit = true;
    bool isIllegal = false;
};

// What an open confirm dialog was asked to show.
struct Confirm {
    std::string title;
    std::string content;
    std::function<void()> ok;
    bool hasCancel = false;
};

class ModelFixture : public EngineFixture {
protected:
    ModelFixture() : EngineFixture("model") {}

    // One frame, and the writes it handed away finished: the save's files are written
    // away from the frame, and the tests read them.
    void Frame()
    {
        EngineFixture::Frame();
        Data::Settle();
    }

    static inline const std::string ConfirmPath = "UIPrefabs/Common/PanelConfirm";

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The stand-in panels are bare objects: the model opens them but shows nothing, so
        // their bindings find no widget, on purpose (the real prefabs' bindings are checked
        // by PrefabBindingsTest).
        for (const char* standIn : {"UI binding '", "界面资源缺少控件"}) {
            AllowErrorLog(standIn);
            uncapturedPrefixes.emplace_back(standIn);
        }
        fs::create_directories(DataDir());
        fs::create_directories(ResourceDir());
        for (const char* panel : {"Title/PanelTitle", "Main/PanelMain", "FlyText/PanelFlyText",
                                  "Over/PanelOver", "Test/PanelTest", "Common/PanelConfirm"})
            WritePrefab(panel);
        WriteTables(2000, 5000, DefaultGoods());
    }

    void TearDown() override
    {
        StopEngine();
        EngineFixture::TearDown();
    }

    static std::vector<GoodRow> DefaultGoods()
    {
        return {{1, "贴膜", 10, 25},
                {2, "零食", 35, 60},
                {3, "耳机", 120, 240},
                {4, "护肤", 300, 500},
                {5, "假包", 500, 1000, true, true},
                {6, "电动车", 1200, 1800},
                {7, "主机", 2500, 3500},
                {8, "门票", 600, 1400, false}};
    }

    fs::path DataDir() const { return dir / "data"; }
    fs::path ResourceDir() const { return dir / "res"; }
    fs::path SavePath() const { return DataDir() / "save.son"; }

    void WritePrefab(const std::string& panel)
    {
        const fs::path file = ResourceDir() / "UIPrefabs" / (panel + ".xml");
        fs::create_directories(file.parent_path());
        const std::string name = fs::path(panel).filename().string();
        std::ofstream(file) << "<Object name=\"" << name << "\"/>";
    }

    void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes)
    {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    void WriteTables(int32_t money, int32_t debt, const std::vector<GoodRow>& goods)
    {
        // The economy as shipped; only the start's cash and debt are the test's own.
        std::ifstream shipped(fs::path(FORTYDAYS_GENERATED_RESOURCES) /
                                  "Tables/common_tbglobal.bytes",
                              std::ios::binary);
        cfg::ByteBuf shippedGlobal(std::vector<uint8_t>{std::istreambuf_iterator<char>(shipped),
                                                        std::istreambuf_iterator<char>()});
        cfg::GlobalConfig::Fields row = cfg::common::TbGlobal(shippedGlobal).Data().Values();
        row.Money = money;
        row.Debt = debt;
        cfg::ByteBuf global;
        global.WriteSize(1);
        cfg::GlobalConfig::Serialize(global, row);
        WriteFile(ResourceDir() / "Tables/common_tbglobal.bytes", global.Bytes());
        cfg::ByteBuf popup;
        popup.WriteSize(0);
        WriteFile(ResourceDir() / "Tables/common_tbpopup.bytes", popup.Bytes());
        cfg::ByteBuf items;
        items.WriteSize(static_cast<int32_t>(goods.size()));
        for (const GoodRow& g : goods)
            cfg::ItemConfig::Serialize(items,
                                       {g.id, g.name, g.price, g.addPrice, g.isInit, g.isIllegal});
        WriteFile(ResourceDir() / "Tables/item_tbitem.bytes", items.Bytes());
    }

    // Loads the first scene and runs its first frame, so every start hook has run.
    void StartEngine(std::optional<uint64_t> seed = 1)
    {
        std::vector<fs::path> roots{ResourceDir(), FORTYDAYS_SOURCE_RESOURCES};
        if (useBuildResources) roots.insert(roots.begin() + 1, FORTYDAYS_GENERATED_RESOURCES);
        eng = std::make_unique<engine::Engine>(engine::EngineOptions{DataDir(), roots, seed});
        engine::LoadScene(*eng, "Scenes/Main");
        watcher = Scope::Main()->AddChild("watcher");
        watcher->Listen("AddFlyText", [this](const Args& args) {
            flyTexts.push_back(std::any_cast<std::string>(args.at(0)));
        });
        watcher->Listen("RefreshInfo", [this](const Args&) { ++refreshInfo; });
        watcher->Listen("RefreshGood", [this](const Args&) { ++refreshGood; });
        Frame();
    }

    void StopEngine()
    {
        if (watcher) watcher->Delete();
        watcher.reset();
        eng.reset();
    }

    // A fresh game with no events of its own: the model's state as the story screen
    // leaves it.
    void NewGame()
    {
        Player::NewGame();
        refreshInfo = refreshGood = 0;
        flyTexts.clear();
    }

    // A started new game where every good costs 300 and only the third is traded today, so
    // a price story picks that one; returns it.
    std::shared_ptr<Item> StartWithOneTradedGood()
    {
        StartEngine();
        NewGame();
        for (const auto& item : ItemSystem::Items()) {
            item->Price = 300;
            item->Sellable = false;
        }
        const std::shared_ptr<Item> traded = ItemSystem::Items()[2];
        traded->Sellable = true;
        return traded;
    }

    static bool IsOpen(std::string_view path) { return UISystem::GetOpenPanel(path) != nullptr; }

    // The confirm dialog now open, if any.
    static std::optional<Confirm> OpenConfirm()
    {
        UIPanel* panel = UISystem::GetOpenPanel(ConfirmPath);
        if (!panel) return std::nullopt;
        const Args& args = panel->Args();
        return Confirm{std::any_cast<std::string>(args.at(0)),
                       std::any_cast<std::string>(args.at(1)),
                       std::any_cast<std::function<void()>>(args.at(2)), args.size() >= 4};
    }

    // What the dialog's OK button does: close the dialog first, then run the action.
    static void PressOk()
    {
        const std::optional<Confirm> confirm = OpenConfirm();
        ASSERT_TRUE(confirm);
        UISystem::CloseUIPanel(ConfirmPath);
        confirm->ok();
    }

    static void PressClose() { UISystem::CloseUIPanel(ConfirmPath); }

    // What the cancel button does: close the dialog, then run the cancel action.
    static void PressCancel()
    {
        UIPanel* panel = UISystem::GetOpenPanel(ConfirmPath);
        ASSERT_TRUE(panel);
        ASSERT_EQ(panel->Args().size(), 4u);
        const auto cancel = std::any_cast<std::function<void()>>(panel->Args().at(3));
        UISystem::CloseUIPanel(ConfirmPath);
        cancel();
    }

    int CountLogs(const std::string& text) const
    {
        int n = 0;
        for (const LogLine& line : logs)
            n += line.text == text;
        return n;
    }

    // The build tree's resources (tables, sounds) after the test's own; off to test what
    // happens without them.
    bool useBuildResources = true;
    std::shared_ptr<Scope> watcher;
    std::vector<std::string> flyTexts;
    int refreshInfo = 0;
    int refreshGood = 0;
};
