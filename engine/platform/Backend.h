#pragma once

// The small interface between the engine and what shows the game: the SDL window, the
// off-screen renderer, or nothing at all (platform/headless, the engine's default).

#include "engine/core/Math.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Backend {
public:
    using EventSink = std::function<void(const PlatformEvent&)>;

    virtual ~Backend() = default;

    virtual TextMetrics& Metrics() = 0;
    // Draws the frame and shows it (or keeps it, off screen).
    virtual void Present(const DrawList& frame) = 0;
    // Whether Present makes a picture a screenshot can write.
    virtual bool DrawsPictures() const { return true; }
    // Writes a PNG of the last presented frame atomically; false, after logging the reason,
    // if there is no picture to write or the file cannot be written.
    [[nodiscard]] virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
    // Waits up to `timeoutSeconds` for input, handing each event to `sink`. Returns false
    // once the player has closed the window.
    virtual bool WaitEvents(double timeoutSeconds, const EventSink& sink) = 0;
    // Where the focused text field's caret is, so the input method can place its window;
    // none stops text input.
    virtual void SetTextInputArea(std::optional<Rect> caret) = 0;
    // The whole focused text field, told before its caret (none with it): a browser lays
    // its own text element over all of it, so that a long press anywhere on the field
    // brings up the phone's menu with its paste.
    virtual void SetTextInputField(std::optional<Rect> /*field*/) {}
    // Whether the focused field takes digits only, so that a phone brings up its number
    // pad rather than the whole keyboard. Only a browser's keyboard has a say in it.
    virtual void SetTextInputDigits(bool /*digits*/) {}
    // The data folder now holds something the player would miss (a finished game's
    // score): a browser, which may clear a site's storage when space runs short, is asked
    // to keep it. Files on a desktop are kept anyway.
    virtual void KeepStoredData() {}
    // The player has asked the system for less motion: screens and dialogs then cut in
    // instead of fading. Only a browser tells (prefers-reduced-motion).
    virtual bool PrefersReducedMotion() const { return false; }
    // A short buzz in the player's hand. Only a phone's browser has a motor to run.
    virtual void Vibrate(int /*milliseconds*/) {}
    // Whether Share has somewhere to put a text: the system's share sheet (a phone's
    // browser) or the clipboard (a desktop window, a browser without the sheet).
    virtual bool CanShare() const { return false; }
    virtual void Share(const std::string& /*text*/) {}
    // The player's languages, best first, as locale names or language tags: the desktop's
    // from its environment (Localization::SystemLocales), a browser's from its settings.
    virtual std::vector<std::string> PreferredLanguages() const;
    // The window's title, in the language the game speaks; a browser's page has its own.
    virtual void SetTitle(const std::string& /*title*/) {}
};

} // namespace engine
