#include "ui/Page.h"

#include <cxxabi.h>
#include <cstdlib>

Ref<Page> Page::Obj(std::string_view) {
    Unbuilt("Page::Obj");
    return {};
}

std::string Page::NameOf(std::type_index type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name.get();
}

void Page::ExitApp() { Unbuilt("Page::ExitApp"); }
