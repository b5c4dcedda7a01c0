#pragma once

#include "Model/Report.h"
#include "System/BaseSystem.h"

class UIPanel;

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The daily reports on screen: the game's unread reports (the rules queue them with the
// day step) are shown one after another in confirm dialogs, oldest first. A report is done
// with (the READ action) when its dialog closes, by OK, which shows the next, or by its
// close button, which leaves the rest for later.
class StorySystem : public BaseSystem<StorySystem> {
public:
    // Shows the oldest unread report, unless the game is over, none is unread or another
    // confirm dialog is up.
    static void ShowNext() { Show(); }
    // A dialog title numbered within its batch: "事件（2/3）", or `title` alone.
    static std::string Numbered(std::string_view title, size_t at, size_t total);
    // The report `dialog` shows, for the dialog to show its change; null for any other
    // dialog.
    static const Model::Report* ReportOf(const UIPanel* dialog);
    // The report whose dialog is open, if one is.
    static std::optional<Model::Report> OnScreen();

    void Awake() override;
    // A report whose dialog was closed by its close button is done with too.
    void Update() override;

private:
    // The oldest unread report, numbered among the day's reports when there are several.
    static void Show();
    // The OK of a report: it is read, and the next one opens.
    static void OnRead();
    // The report on screen is read; false when none was.
    static bool Read();

    // The report whose dialog is open, and that dialog.
    Model::Report shownData;
    const UIPanel* shownPanel = nullptr;
};
