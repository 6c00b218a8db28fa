#include "operations/eprom_algorithms.h"

#include "app/main_form.h"
#include "app/state.h"

namespace voltrix {

void EpromAlgorithms::P2732() {}
void EpromAlgorithms::P2764_128() {}
void EpromAlgorithms::P27256_040() {}
void EpromAlgorithms::P27010_020() {}
void EpromAlgorithms::P27080() {}

}  // namespace voltrix
