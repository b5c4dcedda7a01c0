#pragma once

#include "Model/Report.h"
#include "System/BaseSystem.h"
#include "System/StorySystem/Story/IStory.h"

class UIPanel;

#include <cstdint>
#include <memory>
#include <optional>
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
    // Queues `report`, whose sentence is `content`, under the reports' title.
    static void AddInfo(Model::Report report, std::string content);
    // The reports not yet shown, oldest first.
    static const std::vector<std::pair<std::string, std::string>>& Infos() { return Ins->infos; }
    // The reports the player has not read: the one on screen, if any, then the queue.
    static std::vector<std::pair<std::string, std::string>> Unread();
    // A continued game's unread reports become the queue; none is on screen. A kept report
    // is only its sentence: which report of the tables it is comes from `goods` (Id and
    // name of each good of the game).
    static void SetUnread(std::vector<std::pair<std::string, std::string>> reports,
                          const std::vector<std::pair<int32_t, std::string>>& goods);
    // The report `dialog` shows, for the dialog to show its change; null for any other
    // dialog.
    static const Model::Report* ReportOf(const UIPanel* dialog);
    // The report whose dialog is open, if one is.
    static std::optional<Model::Report> OnScreen();
    // Shows the oldest queued report, as a day step does after its stories.
    static void ShowNext()
    {
        Ins->batchShown = 0;
        Ins->batchTotal = Ins->infos.size();
        OpenUI();
    }
    // A dialog title numbered within its batch: "事件（2/3）", or `title` alone.
    static std::string Numbered(const std::string& title, size_t at, size_t total);

    void Awake() override;

private:
    // Shows the oldest report; its OK shows the next. A report whose dialog cannot open
    // (another confirm dialog is up) is dropped, the rest stay queued.
    static void OpenUI();
    // The OK of a report: the next one opens, and the game is kept without the one read.
    static void OnRead();

    std::vector<std::unique_ptr<IStory>> stories;
    std::vector<std::pair<std::string, std::string>> infos;
    // The data of each queued report, in step with infos.
    std::vector<Model::Report> data;
    // The report whose dialog is open, and that dialog. Closing a dialog with its close
    // button runs nothing, so the report counts as on screen only while its own dialog is
    // still the open one.
    std::pair<std::string, std::string> shown;
    Model::Report shownData;
    const UIPanel* shownPanel = nullptr;
    // Where the dialog on screen stands among the reports queued together, for its title
    // ("事件（1/3）"); a lone report carries no number.
    size_t batchShown = 0;
    size_t batchTotal = 0;
};
