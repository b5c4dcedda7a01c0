#include "UI/FlyText/ControlFlyText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER_COMPONENT(ControlFlyText, ENGINE_NO_PROPERTIES);

ControlFlyText::ControlFlyText()
{
    ExposeMethod("Delete", [this] { Delete(); });
}

void ControlFlyText::Init(const std::string& text)
{
    if (flyText) flyText->SetText(text);
    Invoke("Delete", 2.5f);
}

// A resource without the fade root still goes away on time, just without the fade.
void ControlFlyText::Delete()
{
    engine::GameObject* self = &Object();
    if (!root) return engine::GameObject::Destroy(self);
    engine::Tween::Fade(*root, 0, 0.5f, [self] { engine::GameObject::Destroy(self); });
}
