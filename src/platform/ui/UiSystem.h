// Routes pointer events to the user interface: a press goes to the topmost control under the
// finger that takes presses; drag and release go to the same control.
//
// "Topmost" is the drawing order: canvases by sorting order (then hierarchy order), objects in
// hierarchy order within a canvas, only objects active in the hierarchy and enabled controls;
// the last one drawn wins. Controls implement PointerTarget.
//
// A press that no control takes may still go to a control that takes free presses (a floating
// joystick): one on the free part of the screen, where no picture of the interface (an image or
// a raw image, of any canvas) is drawn over the scene. So buttons, pages with their backdrops,
// popups and adverts keep their presses, and the rest of the screen belongs to that control.
//
//   engine.ui().handlePointer({plat::PointerPhase::Down, 0, {0, -200}});
//   engine.ui().handlePointer({plat::PointerPhase::Up, 0, {0, -200}});   // a tap
//
// It also keeps the text field that has the keyboard focus: a press on a field focuses it, a
// press anywhere else ends its edit. The window feeds typed text to typeText() and editKey().
#pragma once

#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"

namespace plat {

class Component;
class Engine;
class SceneObject;
class UIInputField;

/// Implemented by controls that take presses (buttons, input fields, scroll bars, joysticks).
class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    /// Whether a press at this canvas point lands on the control now.
    virtual bool hitTest(Vec2 canvasPoint) const = 0;
    /// Whether the control now also takes presses on the free part of the screen. Its own
    /// pictures (and its children's) do not count as covering the screen.
    virtual bool takesFreePresses() const { return false; }
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
};

/// Editing keys a focused text field understands.
enum class EditKey { Backspace, Submit, Cancel };

/// The canvas point at the centre of an object's UIRect (its position when it has none).
Vec2 canvasCentre(const SceneObject& object);
Vec2 canvasCentre(const SceneObject* object);
/// The canvas box around an object's UIRect (a point at its position when it has none).
CanvasBox canvasRect(const SceneObject& object);

class UiSystem {
public:
    /// The window's fit as the interface sees it now; a change of shape re-applies the anchors.
    void setScreen(Engine& engine, const CanvasFit& fit);
    /// The current fit (the reference window until told otherwise).
    const CanvasFit& screen() const { return screen_; }
    /// Why a press at a canvas point cannot reach `object`'s controls, or null when it can: the
    /// point lies off the window, or outside a clipping area (UIClip) around the object.
    static const char* unreachableWhy(const SceneObject& object, Vec2 canvasPoint, const CanvasFit& screen);

    /// Sends one pointer event to the control it belongs to.
    void handlePointer(const PointerEvent& e);
    /// The control a press at a canvas point goes to: the topmost control under it that takes
    /// presses, else the topmost control taking free presses when the point is free; or null.
    PointerTarget* targetAt(Vec2 canvasPoint) const;
    /// Whether a picture of the interface is drawn at a canvas point, leaving out `except` and
    /// its descendants.
    static bool pictureAt(Vec2 canvasPoint, const SceneObject* except = nullptr);

    /// Gives the keyboard focus to `field` (null: nobody); the field losing it ends its edit.
    void focus(UIInputField* field);
    /// The text field with the keyboard focus, or null.
    UIInputField* focusedField() const;
    /// True while a text field wants typed text.
    bool wantsTextInput() const { return focusedField() != nullptr; }
    /// Typed text (UTF-8) for the focused field.
    void typeText(const std::string& utf8);
    /// An editing key for the focused field.
    void editKey(EditKey key);

private:
    CanvasFit screen_;
    std::map<int, Ref<Component>> captured_;  // finger -> control that got the press
    Ref<Component> focused_;
};

}  // namespace plat
