#pragma once

#include "engine/Fwd.h"

// The animators of the game's own objects: which clip each trigger the game fires plays.
// The board, the HUD and the popups only fire names; the looks behind them live here.
namespace Tavrel::Content::Animators {

// Pieces: "Pressed", "Unpressed", "Kill", "SuggestedMatch", "Selected" (a tapped piece's
// pulse), "Reset", "Falling".
Engine::Animator* Piece(Engine::GameObject* object);
// HUD elements: triggers "Pop" and "GoalAchieved" pop the object.
Engine::Animator* Pop(Engine::GameObject* object);
// The HUD character: "Happy" bounces once, "HappyAlways" keeps it pulsing.
Engine::Animator* Character(Engine::GameObject* object);

} // namespace Tavrel::Content::Animators
