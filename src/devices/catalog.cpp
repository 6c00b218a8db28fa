#include "devices/catalog.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void Catalog::FillCatalog() {}
void Catalog::FillDeviceList() {}

}  // namespace voltrix
