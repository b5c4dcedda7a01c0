#pragma once

#include "System/BaseSystem.h"

#include <ctime>
#include <string>

// The developer's keyboard shortcuts: left Control with T opens the test panel, with Q
// saves a screenshot. While Test is on the shortcuts are off and the screens show their
// test buttons instead.
class DeviceSystem : public BaseSystem<DeviceSystem> {
public:
    static inline bool Test = false;

    // "Screenshots/screenshot_yyyyMMddHHmmss.png" for the local time `when`.
    static std::string ScreenshotName(const std::tm& when);

    void Awake() override;
    void Update() override;

private:
    void InputTest();
    void CaptureScreenshot();
};
