/*
 * Keeps one current step and the owner that set it, replaced together so that a list can withdraw
 * only its own.
 */
#include "placelists.h"

namespace {
PlaceStep &Step()
{
    static PlaceStep step;
    return step;
}
const void *&Owner()
{
    static const void *owner = nullptr;
    return owner;
}
} // namespace

void SetPlaceStep(PlaceStep step, const void *owner)
{
    Step() = std::move(step);
    Owner() = owner;
}

void ClearPlaceStep(const void *owner)
{
    // A step set without an owner cannot be cleared here.
    if (owner && Owner() == owner) SetPlaceStep({});
}
const PlaceStep &CurrentPlaceStep() { return Step(); }
