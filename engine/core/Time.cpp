/*
 * Static shortcuts that read the frame clock of the current Engine, with the delta narrowed to
 * float.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime()
{
    return static_cast<float>(Engine::Current().GetTime().Delta());
}

double Time::Now()
{
    return Engine::Current().GetTime().NowSeconds();
}

int64_t Time::FrameCount()
{
    return Engine::Current().GetTime().Frames();
}

} // namespace engine
