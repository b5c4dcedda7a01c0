#pragma once

// Resource paths of the panels and row controls. A panel type is known here by a forward
// declaration, so this table compiles without any screen. A new panel registers with three
// lines: its forward declaration, an entry in PanelPaths, and a PanelPathOf specialisation
// giving that entry's index. UIPath::Get<T>() is then its path, and the script driver
// finds it by its type name.

#include <array>
#include <optional>
#include <string>
#include <string_view>

class PanelTitle;
class PanelMain;
class PanelTest;
class PanelConfirm;
class PanelFlyText;
class PanelTrade;
class PanelMoney;
class PanelRank;
class PanelOver;
class PanelConfig;
class PanelStory;
class PanelJournal;

struct PanelPathEntry {
    std::string_view type; // the panel's class name
    std::string_view path;
};

// Which entry of UIPath::PanelPaths belongs to a panel type; types without one have none.
template <class T> struct PanelPathOf {
};

class UIPath {
public:
    static constexpr std::array<PanelPathEntry, 12> PanelPaths{{
        {"PanelTitle", "UIPrefabs/Title/PanelTitle"},
        {"PanelMain", "UIPrefabs/Main/PanelMain"},
        {"PanelTest", "UIPrefabs/Test/PanelTest"},
        {"PanelConfirm", "UIPrefabs/Common/PanelConfirm"},
        {"PanelFlyText", "UIPrefabs/FlyText/PanelFlyText"},
        {"PanelTrade", "UIPrefabs/Trade/PanelTrade"},
        {"PanelMoney", "UIPrefabs/Bank/PanelMoney"},
        {"PanelRank", "UIPrefabs/Rank/PanelRank"},
        {"PanelOver", "UIPrefabs/Over/PanelOver"},
        {"PanelConfig", "UIPrefabs/Config/PanelConfig"},
        {"PanelStory", "UIPrefabs/Story/PanelStory"},
        {"PanelJournal", "UIPrefabs/Journal/PanelJournal"},
    }};

    static constexpr std::string_view ControlGood = "UIPrefabs/Main/ControlGood";
    static constexpr std::string_view ControlTestButton = "UIPrefabs/Test/ControlTestButton";
    static constexpr std::string_view ControlFlyText = "UIPrefabs/FlyText/ControlFlyText";
    static constexpr std::string_view ControlRank = "UIPrefabs/Rank/ControlRank";
    static constexpr std::string_view ControlJournal = "UIPrefabs/Journal/ControlJournal";
    static constexpr std::array<std::string_view, 5> ControlPaths{
        ControlGood, ControlTestButton, ControlFlyText, ControlRank, ControlJournal};

    // The path of panel type T, or none if T has no entry.
    template <class T> static std::optional<std::string> Get()
    {
        if constexpr (requires { PanelPathOf<T>::index; })
            return std::string(PanelPaths[PanelPathOf<T>::index].path);
        else
            return std::nullopt;
    }
    // The path of the panel type named `type` ("PanelConfirm"), or none.
    static std::optional<std::string> GetByTypeName(std::string_view type)
    {
        for (const PanelPathEntry& entry : PanelPaths)
            if (entry.type == type) return std::string(entry.path);
        return std::nullopt;
    }
};

template <> struct PanelPathOf<PanelTitle> {
    static constexpr int index = 0;
};
template <> struct PanelPathOf<PanelMain> {
    static constexpr int index = 1;
};
template <> struct PanelPathOf<PanelTest> {
    static constexpr int index = 2;
};
template <> struct PanelPathOf<PanelConfirm> {
    static constexpr int index = 3;
};
template <> struct PanelPathOf<PanelFlyText> {
    static constexpr int index = 4;
};
template <> struct PanelPathOf<PanelTrade> {
    static constexpr int index = 5;
};
template <> struct PanelPathOf<PanelMoney> {
    static constexpr int index = 6;
};
template <> struct PanelPathOf<PanelRank> {
    static constexpr int index = 7;
};
template <> struct PanelPathOf<PanelOver> {
    static constexpr int index = 8;
};
template <> struct PanelPathOf<PanelConfig> {
    static constexpr int index = 9;
};
template <> struct PanelPathOf<PanelStory> {
    static constexpr int index = 10;
};
template <> struct PanelPathOf<PanelJournal> {
    static constexpr int index = 11;
};
