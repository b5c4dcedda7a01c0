#pragma once

#include "System/Scope.h"

#include "engine/core/Component.h"

#include <memory>
#include <string_view>

// Base of every system: one instance per type, reached through Ins, with its own scope
// main.system.NAME. Systems are components of the first scene; each calls SystemInit
// first thing in its Awake.
template <class T> class BaseSystem : public engine::Component {
public:
    static inline T* Ins = nullptr;

    // main.system, shared by every system type (AddChild returns the existing child).
    static const std::shared_ptr<::Scope>& SystemScope()
    {
        static const std::shared_ptr<::Scope> scope = Scope::Main()->AddChild("system");
        return scope;
    }

    const std::shared_ptr<::Scope>& Scope() const { return scope; }

    ~BaseSystem() override
    {
        // Compared as the base: by now the T part of the object is already gone.
        if (Ins && static_cast<BaseSystem*>(Ins) == this) Ins = nullptr;
    }

protected:
    void SystemInit(T* ins, std::string_view sysName)
    {
        Ins = ins;
        scope = SystemScope()->AddChild(sysName);
    }

private:
    std::shared_ptr<::Scope> scope;
};
