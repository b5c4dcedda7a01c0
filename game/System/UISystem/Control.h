#pragma once

#include "System/UISystem/BindUIAttribute.h"
#include "Util/Loader.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

// Base of every bindable UI class. A subclass lists its marked fields in Bindings(), one
// BindUIAttribute each; Bind() fills them from the children of its object by name.
class Control : public engine::Component {
public:
    // Fills every marked field: the first descendant (pre-order, never the object itself)
    // with the marker's name gives its widget; no such descendant leaves the field as it was.
    // Each marker that finds no child, or a child without the widget, is logged as an
    // error: a renamed object in a prefab would otherwise only hide a part of the screen.
    void Bind();
    // The markers of the table that find no child with their widget, by name.
    std::vector<std::string> Unbound();

protected:
    // The binding table of the concrete class; fields not listed are never touched.
    virtual std::vector<BindUIAttribute> Bindings() { return {}; }

    // Instantiates T's prefab (T::Prefab) under `parent`, takes (or adds) its T on the new
    // root and binds it; none when the resource cannot be instantiated.
    template <class T> static T* AddControl(engine::GameObject* parent)
    {
        engine::GameObject* object = Loader::Load(T::Prefab, parent);
        if (!object) return nullptr;
        T* control = object->GetComponent<T>();
        if (!control) control = &object->AddComponent<T>();
        control->Bind();
        return control;
    }
};
