// What the automation console reads from and does to the user-interface controls on an object:
// their text, interactable flag, fill and colour, where to press them and how to type into
// them. The console knows no control classes itself; the program teaches it each kind once:
//
//   ConsoleControls& c = console.controls();
//   c.readText<plat::UIText>([](const plat::UIText& t) { return t.text; });
//   c.readInteractable<plat::UIButton>([](const plat::UIButton& b) { return b.interactable; });
//   c.readFill<plat::UIImage>([](const plat::UIImage& i) { return i.fillAmount; });
//   c.pressAt<plat::UIButton>([](const plat::UIButton& b) { return plat::canvasCentre(b.object()); });
//   c.typeInto<plat::UIInputField>([](plat::UIInputField& f, const std::string& s) { f.setTextAsTyped(s); });
//
// Colour needs no teaching: it is the first plat::Tintable component's. Every query looks at
// the object's own components, in order, and answers from the first one it knows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSystem.h"

namespace plat { class SceneObject; }

namespace console {

class ConsoleControls {
public:
    /// A control the console can press: the routing target, its component and its canvas centre.
    struct PressTarget {
        plat::PointerTarget* target = nullptr;
        const plat::Component* component = nullptr;
        plat::Vec2 centre;
    };

    /// Components of type T have a text (labels, input fields).
    template <class T>
    void readText(std::function<std::string(const T&)> read) {
        text_.push_back(reader<std::string>(std::move(read)));
    }
    /// Components of type T have an interactable flag (buttons).
    template <class T>
    void readInteractable(std::function<bool(const T&)> read) {
        interactable_.push_back(reader<bool>(std::move(read)));
    }
    /// Components of type T have a fill amount (images).
    template <class T>
    void readFill(std::function<float(const T&)> read) {
        fill_.push_back(reader<float>(std::move(read)));
    }
    /// Components of type T (a plat::PointerTarget) are pressed at the canvas point `centre` gives.
    template <class T>
    void pressAt(std::function<plat::Vec2(const T&)> centre) {
        press_.push_back([centre = std::move(centre)](plat::Component& c) -> std::optional<PressTarget> {
            auto* control = dynamic_cast<T*>(&c);
            auto* target = dynamic_cast<plat::PointerTarget*>(&c);
            if (!control || !target) return std::nullopt;
            return PressTarget{target, &c, centre(*control)};
        });
    }
    /// Components of type T take typed text.
    template <class T>
    void typeInto(std::function<void(T&, const std::string&)> type) {
        type_.push_back({[](const plat::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                         [type = std::move(type)](plat::Component& c, const std::string& value) {
                             type(dynamic_cast<T&>(c), value);
                         }});
    }

    /// The text of the object's first component that has one.
    std::optional<std::string> text(const plat::SceneObject& object) const;
    /// The interactable flag of the object's first component that has one.
    std::optional<bool> interactable(const plat::SceneObject& object) const;
    /// The fill amount of the object's first component that has one.
    std::optional<float> fill(const plat::SceneObject& object) const;
    /// The tint of the object's first plat::Tintable component.
    static std::optional<plat::Color> color(const plat::SceneObject& object);
    /// The object's first control that can be pressed, or nullopt.
    std::optional<PressTarget> pressTarget(const plat::SceneObject& object) const;
    /// Types `value` into the object's first control that takes text; false when it has none.
    bool type(const plat::SceneObject& object, const std::string& value) const;
    /// Whether the object has a control that takes text.
    bool takesText(const plat::SceneObject& object) const;

private:
    template <class V>
    using Reader = std::function<std::optional<V>(const plat::Component&)>;

    template <class V, class T>
    static Reader<V> reader(std::function<V(const T&)> read) {
        return [read = std::move(read)](const plat::Component& c) -> std::optional<V> {
            if (auto* control = dynamic_cast<const T*>(&c)) return read(*control);
            return std::nullopt;
        };
    }

    template <class V>
    static std::optional<V> first(const plat::SceneObject& object, const std::vector<Reader<V>>& readers);

    std::vector<Reader<std::string>> text_;
    std::vector<Reader<bool>> interactable_;
    std::vector<Reader<float>> fill_;
    std::vector<std::function<std::optional<PressTarget>(plat::Component&)>> press_;
    struct TypeInto {
        std::function<bool(const plat::Component&)> accepts;
        std::function<void(plat::Component&, const std::string&)> type;
    };
    /// The object's first component that takes text, with the entry that types into it.
    std::optional<std::pair<plat::Component*, const TypeInto*>> typingTarget(const plat::SceneObject& object) const;

    std::vector<TypeInto> type_;
};

}  // namespace console
