// Every prefab a registered class stands on, instantiated from the game's own resources:
// each name in its class's binding table must find a child carrying the widget it binds.
// A renamed object in a prefab otherwise only hides part of a screen, with an error line.

#include "System/UISystem/Control.h"
#include "Util/Loader.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include "unit/UI/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PrefabBindingsTest : public ScreenFixture {};

// The object's own control, or a new one of the registered type when the prefab's root
// does not carry it (a control added to the object as it is built).
Control* ControlOn(engine::GameObject& object, const engine::ComponentType& type)
{
    for (const auto& component : object.Components())
        if (auto* control = dynamic_cast<Control*>(component.get())) return control;
    return dynamic_cast<Control*>(&object.AddComponent(type.create()));
}

TEST_F(PrefabBindingsTest, EveryBindingOfEveryRegisteredPrefabResolves)
{
    const std::vector<const engine::ComponentType*> types =
        engine::TypeRegistry::Instance().PrefabTypes();
    ASSERT_FALSE(types.empty());
    // Inactive, so that no control opens or starts: only its bindings are looked at.
    engine::GameObject& holder = eng->GetWorld().CreateObject("PrefabBindings");
    holder.SetActive(false);
    for (const engine::ComponentType* type : types) {
        SCOPED_TRACE(type->name + " on " + type->prefab);
        engine::GameObject* object = Loader::Load(type->prefab, &holder);
        ASSERT_NE(object, nullptr);
        Control* control = ControlOn(*object, *type);
        if (!control) continue; // a registered component that binds nothing
        EXPECT_EQ(control->Unbound(), std::vector<std::string>{});
    }
    engine::GameObject::Destroy(&holder);
    Frame();
}

} // namespace
