#pragma once

// Gives a widget its object name where it is made: the name that tests, style sheets and the
// layout code find it by.

namespace velmora {

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace velmora
