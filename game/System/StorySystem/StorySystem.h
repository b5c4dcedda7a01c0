#pragma once

#include "System/BaseSystem.h"
#include "System/StorySystem/Story/IStory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The daily events: each story gets its chance once a day, in a fixed order, and the
// reports are shown one after another in confirm dialogs.
class StorySystem : public BaseSystem<StorySystem> {
public:
    StorySystem();

    // Runs the day's stories, then shows the oldest queued report.
    static void Fire();
    static void AddInfo(std::string title, std::string content);
    // The reports not yet shown, oldest first.
    static const std::vector<std::pair<std::string, std::string>>& Infos() { return Ins->infos; }

    void Awake() override;

private:
    // Shows the oldest report; its OK shows the next. A report whose dialog cannot open
    // (another confirm dialog is up) is dropped, the rest stay queued.
    static void OpenUI();

    std::vector<std::unique_ptr<IStory>> stories;
    std::vector<std::pair<std::string, std::string>> infos;
};
