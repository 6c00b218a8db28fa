#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {



class Catalog {
public:
    Catalog(Context& ctx) : ctx_(ctx) {}

    void FillCatalog();
    void FillDeviceList();

private:
    Context& ctx_;
};

}  // namespace voltrix
