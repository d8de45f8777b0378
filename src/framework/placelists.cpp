#include "placelists.h"

namespace {
PlaceStep &Step()
{
    static PlaceStep step;
    return step;
}
} // namespace

void SetPlaceStep(PlaceStep step) { Step() = std::move(step); }
const PlaceStep &CurrentPlaceStep() { return Step(); }
