#pragma once

#include "engine/Fwd.h"

namespace Tavrel::Content {

// Registers the templates of the game's generic popups ("Popups/AlertPopup").
void RegisterPopupTemplates(Engine::Resources& resources);

// The message box: framed title, text, OK button; a "Yes" button for the quit question and
// a coin count for rewards, both hidden until asked for.
void BuildAlertPopup(Engine::GameObject& root);

} // namespace Tavrel::Content
