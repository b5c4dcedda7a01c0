#include "System/DeviceSystem/DeviceSystem.h"

#include "System/Log.h"
#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

#include <array>
#include <chrono>

ENGINE_REGISTER_COMPONENT(DeviceSystem, ENGINE_NO_PROPERTIES);

void DeviceSystem::Awake()
{
    SystemInit(this, "device");
}

void DeviceSystem::Update()
{
    if (!Test) InputTest();
}

// Only the left Control key counts; T and Q are checked independently, T first.
void DeviceSystem::InputTest()
{
    using engine::Input;
    using engine::Key;
    if (!Input::GetKey(Key::LeftControl)) return;
    if (Input::GetKeyDown(Key::T)) Util::OpenTestPanel();
    if (Input::GetKeyDown(Key::Q)) CaptureScreenshot();
}

std::string DeviceSystem::ScreenshotName(const std::tm& when)
{
    std::array<char, 16> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d%H%M%S", &when);
    return "Screenshots/screenshot_" + std::string(stamp.data()) + ".png";
}

// The name is relative to the data directory, where the engine writes it (and makes its
// folder). The line is logged right after the request, before the file exists.
void DeviceSystem::CaptureScreenshot()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = ScreenshotName(local);
    engine::Engine::Current().RequestScreenshot(name);
    Log::Info("截图已保存：" + name);
}
