#pragma once

namespace engine {

class ILayoutController;

namespace detail {
// Every controller in existence, so that a layout pass visits only the objects that hold one
// (engine/ui/UISystem.cpp).
void AddLayoutController(ILayoutController* controller);
void RemoveLayoutController(ILayoutController* controller);
}  // namespace detail

// A component that reports layout sizes for its object. The layout pass asks for the
// horizontal input of every element bottom-up, places horizontally top-down, then does the same
// vertically, so that heights may depend on the widths just given. Negative sizes mean "not
// set" (another element of the object or the default decides). Only elements on an object that
// holds a controller (the layout groups are both) are asked for their input: any other element
// answers its sizes when they are read and has nothing to do in the pass.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among the elements of one object the highest priority that sets a size wins.
    virtual int layoutPriority() const = 0;
};

// A component that places rectangles: its own (ILayoutSelfController, run first on an object)
// or its children's (ILayoutGroup).
class ILayoutController {
public:
    ILayoutController() { detail::AddLayoutController(this); }
    ILayoutController(const ILayoutController&) : ILayoutController() {}
    ILayoutController& operator=(const ILayoutController&) { return *this; }
    virtual ~ILayoutController() { detail::RemoveLayoutController(this); }
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// An object with an ignoring component takes no part in its parent's layout group.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
