#pragma once
// The one place where windows create the widgets and layouts they own: each is created
// with its parent (or handed at once to a layout), which deletes it with itself.
#include <QBoxLayout>
#include <QString>
#include <QWidget>
#include <type_traits>
#include <utility>

namespace veltora {

// A widget named `objectName`, constructed as `T(args..., parent)`. Created with its
// parent it is a child control, never a window of its own (a menu stays a pop-up).
template <class T, class... Args>
T* MakeChild(QWidget* parent, const QString& objectName, Args&&... args) {
    static_assert(std::is_base_of_v<QWidget, T>);
    T* widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(objectName);
    return widget;
}

// A layout installed on `widget`, which owns it.
template <class T>
T* MakeLayout(QWidget* widget) {
    return new T(widget);
}

// A layout nested in `outer`, which takes it over.
template <class T, class Outer>
T* MakeNestedLayout(Outer* outer) {
    T* layout = new T;
    outer->addLayout(layout);
    return layout;
}

}  // namespace veltora
