/*
 * Switches toggles on and off and keeps a group's toggles exclusive. Taps and the public setters
 * go through Set, which stores the new state, lets an active group switch the others off through
 * their own Set, then updates the check mark and fires the callback. Toggles enter a group's list
 * through SetGroup and leave it there or in OnDestroy.
 */
#include "engine/UIToggle.h"

#include <algorithm>

namespace Tavrel::Engine {

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group.Get()) old->Unregister(*this);
    group = newGroup;
    if (newGroup) {
        newGroup->Register(*this);
        // Joining a group must not leave two toggles on.
        if (isOn) Set(true, false);
    }
}

void Toggle::Set(bool value, bool notify) {
    const bool was = isOn;
    // Stored before the group is told: if B turns on while A is on, A's Set(false) finds B in
    // AnyTogglesOn and can stay off.
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The one that is on stays on when the group may not be left empty.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheckMark();
    // Tapping the only toggle on, with allowSwitchOff false, ends equal to `was`, so nothing
    // fires.
    if (isOn != was && notify) onValueChanged.Invoke(isOn);
}

void Toggle::ShowCheckMark() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() { ShowCheckMark(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(*this);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const auto& t : toggles) {
        if (t && t->isOn) return t.Get();
    }
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles) {
        if (t && t->isOn) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Otherwise the last toggle on would turn itself back on in Set.
    allowSwitchOff = true;
    for (const auto& t : std::vector<Handle<Toggle>>(toggles)) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Handle<Toggle>& t) { return t.Get() == &toggle; }))
        toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Iterates over a copy, because onValueChanged handlers may change the group's list.
    for (const auto& t : std::vector<Handle<Toggle>>(toggles)) {
        if (t && t.Get() != &toggle && t->isOn) t->Set(false, notify);
    }
}

} // namespace Tavrel::Engine
