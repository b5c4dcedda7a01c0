#pragma once

// One kind of daily event: Trigger draws whether it happens today, Effect applies it and
// queues its report.
class IStory {
public:
    virtual ~IStory() = default;
    virtual bool Trigger() = 0;
    virtual void Effect() = 0;
};
