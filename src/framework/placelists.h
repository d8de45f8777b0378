#pragma once
#include <functional>

// Next and Previous (F8, Shift+F8) step through the list of places that was
// filled or focused last: the page's problems, or another list that puts its
// own step here. An empty step leaves the keys to the page's problems.
using PlaceStep = std::function<void(bool next)>;
// `owner` names the list, so that a list going away can take its step back.
void SetPlaceStep(PlaceStep step, const void *owner = nullptr);
void ClearPlaceStep(const void *owner);   // only when `owner`'s step is the current one
const PlaceStep &CurrentPlaceStep();
