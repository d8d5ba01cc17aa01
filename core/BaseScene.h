#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Fwd.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Fwd.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Tavrel::Core {

// The controller every screen derives from. It shows popups over itself, each over a
// darkening panel, on two stacks that always change together: one panel entry per popup.
//
//     scene.OpenPopup<AlertPopup>("Popups/AlertPopup", [](AlertPopup& alert) {
//         alert.SetTitle("Reward");
//         alert.SetText("You got coins!");
//     });
//
// Every frame the back key goes to OnBackKey: it closes the topmost popup, or, with none
// open, calls OnBackKeyWithoutPopup. A scene that overrides Update calls BaseScene::Update.
class BaseScene : public Engine::Behaviour {
public:
    // The opacity the darkening panel fades toward.
    static constexpr float kPanelAlpha = 0.859375f;
    // Seconds the panel takes to fade in and out.
    static constexpr float kPanelFadeSeconds = 0.2f;

    // The canvas panels and popups go on. When left empty, the scene's own canvas (on its
    // object or above it) is used, else the first canvas of the world.
    Engine::Handle<Engine::Canvas> canvas;
    // Open popups, topmost last, and the panel of each in the same order. A popup opened
    // without darkening has an empty panel entry.
    std::vector<Engine::Handle<Engine::GameObject>> currentPopups;
    std::vector<Engine::Handle<Engine::GameObject>> currentPanels;

    // Loads the template at `popupName` in the background and, once it exists, puts it on
    // the canvas over its panel, calls `onOpened` with its behaviour of type T (when it has
    // one) and pushes it on the stacks. Returns at once; a path with no template opens nothing.
    template <class T = Popup>
    void OpenPopup(std::string popupName, std::type_identity_t<std::function<void(T&)>> onOpened = {},
                   bool darkenBackground = true) {
        std::function<void(Engine::GameObject&)> fill;
        if (onOpened) {
            fill = [onOpened = std::move(onOpened)](Engine::GameObject& object) {
                if (T* popup = object.GetComponent<T>()) onOpened(*popup);
            };
        }
        OpenPopupObject(std::move(popupName), std::move(fill), darkenBackground);
    }
    // The same with a callback that gets the popup's root object.
    void OpenPopupObject(std::string popupName, std::function<void(Engine::GameObject&)> onOpened = {},
                         bool darkenBackground = true);

    // The bookkeeping half of closing, called by Popup::Close: pops the top popup and its
    // panel, fading the panel out and destroying it.
    void ClosePopup();
    // Closes the topmost popup if it still exists. Callers check HasOpenPopups first.
    void CloseCurrentPopup();
    bool HasOpenPopups() const { return !currentPopups.empty(); }
    // The topmost popup's behaviour, or nullptr (none open, or already gone).
    Popup* TopPopup() const;

    // Fade a picture's opacity toward the panel's target, or toward 0 (then `onDone`).
    Engine::Routine FadeIn(Engine::Handle<Engine::Image> image, float time);
    Engine::Routine FadeOut(Engine::Handle<Engine::Image> image, float time, std::function<void()> onDone = {});

    // The canvas popups go on (see `canvas`); nullptr when the world has none.
    Engine::Canvas* PopupCanvas() const;

    void Update() override;

protected:
    // The back key was pressed this frame.
    virtual void OnBackKey();
    // ... and no popup was open.
    virtual void OnBackKeyWithoutPopup() {}

private:
    Engine::Routine OpenPopupRoutine(std::string popupName, std::function<void(Engine::GameObject&)> onOpened,
                                     bool darkenBackground);
    Engine::Routine FadeTo(Engine::Handle<Engine::Image> image, float time, float target,
                           std::function<void()> onDone);

    // The fade-in of each panel entry, stopped when its panel starts fading out.
    std::vector<Engine::RoutineHandle> panelFades;
};

} // namespace Tavrel::Core
