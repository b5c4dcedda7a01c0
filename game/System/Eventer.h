#pragma once

#include "System/Args.h"

#include "engine/core/Component.h"

#include <string>
#include <utility>
#include <vector>

// The global entry to the scope tree: fires at Scope::Main, or posts for the next frame.
class Eventer : public engine::Component {
public:
    static inline Eventer* Ins = nullptr;

    static void Fire(const std::string& eventName, const Args& args);
    static void Post(std::string eventName, Args args);

    void Awake() override;
    // Delivers what was posted before this frame's pass, in posting order. If a listener
    // fails, the list stays as it was and is delivered whole again next frame.
    void Update() override;
    ~Eventer() override;

private:
    std::vector<std::pair<std::string, Args>> postList;
};
