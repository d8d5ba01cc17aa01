#pragma once

#include <vector>

#include "engine/Fwd.h"
#include "engine/Handle.h"
#include "engine/UIEvent.h"
#include "engine/UISelectable.h"

namespace Tavrel::Engine {

// An on/off switch flipped by a tap. Its check mark graphic shows while it is on. In a
// group, turning one on turns the others off.
class Toggle : public Selectable {
public:
    Handle<Graphic> graphic;  // the check mark
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group.Get(); }

    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowCheckMark();

    bool isOn = false;
    Handle<ToggleGroup> group;
};

// Keeps at most one of its toggles on; with `allowSwitchOff` false, also at least one once
// any has been turned on (tapping the one that is on leaves it on).
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> toggles;
};

} // namespace Tavrel::Engine
