#pragma once

#include "ui/Page.h"

/// The choice of the cars that race in a grand prix.
class PageSelectCarGP : public Page {
public:
    void Set(int64_t gpUID);
};
