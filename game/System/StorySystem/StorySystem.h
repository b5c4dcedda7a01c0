#pragma once

#include "System/BaseSystem.h"
#include "System/StorySystem/Story/IStory.h"

class UIPanel;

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
    // The reports the player has not read: the one on screen, if any, then the queue.
    static std::vector<std::pair<std::string, std::string>> Unread();
    // A continued game's unread reports become the queue; none is on screen.
    static void SetUnread(std::vector<std::pair<std::string, std::string>> reports);
    // Shows the oldest queued report, as a day step does after its stories.
    static void ShowNext() { OpenUI(); }

    void Awake() override;

private:
    // Shows the oldest report; its OK shows the next. A report whose dialog cannot open
    // (another confirm dialog is up) is dropped, the rest stay queued.
    static void OpenUI();
    // The OK of a report: the next one opens, and the game is kept without the one read.
    static void OnRead();

    std::vector<std::unique_ptr<IStory>> stories;
    std::vector<std::pair<std::string, std::string>> infos;
    // The report whose dialog is open, and that dialog. Closing a dialog with its close
    // button runs nothing, so the report counts as on screen only while its own dialog is
    // still the open one.
    std::pair<std::string, std::string> shown;
    const UIPanel* shownPanel = nullptr;
};
