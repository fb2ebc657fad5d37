#pragma once

#include <typeindex>

#include "engine/scene/Component.h"

/// A screen, or a dialog over one. At most one page of a class is live, under its class name.
class Page : public Component {
public:
    static Ref<Page> Obj(std::string_view typeName);
    template <class T>
    static Ref<T> Obj() {
        return Obj(NameOf(typeid(T))).template As<T>();
    }
    static std::string NameOf(std::type_index type);

    static void ExitApp();
};
