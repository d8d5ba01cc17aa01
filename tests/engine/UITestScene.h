#pragma once

#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/UIButton.h"
#include "engine/UIEventSystem.h"
#include "engine/UIFactory.h"
#include "engine/UIImage.h"
#include "engine/World.h"

namespace Tavrel::Engine::Testing {

// A world with a 1080 x 1920 window and one canvas, so canvas units are window pixels:
// canvas (x, y) is window pixel (540 + x, 960 - y).
class UIScene : public ::testing::Test {
protected:
    UIScene() {
        world.platform.screenWidth = 1080;
        world.platform.screenHeight = 1920;
        canvas = UIFactory::CreateCanvas(world);
        world.Step(1.0f / 60.0f);
    }

    static Vec2 Screen(Vec2 canvasPoint) { return {540.0f + canvasPoint.x, 960.0f - canvasPoint.y}; }
    EventSystem& Events() { return world.System<EventSystem>(); }

    Button* AddButton(GameObject* parent, const char* name, Vec2 size, Vec2 position, int* clicks) {
        Button* b = UIFactory::CreateButton(parent, name, size, position);
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Press(Vec2 canvasPoint) {
        world.input.QueuePointerDown(Screen(canvasPoint));
        world.Step(dt);
    }
    void Move(Vec2 canvasPoint) {
        world.input.QueuePointerMove(Screen(canvasPoint));
        world.Step(dt);
    }
    void Release(Vec2 canvasPoint) {
        world.input.QueuePointerUp(Screen(canvasPoint));
        world.Step(dt);
    }
    void Tap(Vec2 canvasPoint) {
        Press(canvasPoint);
        Release(canvasPoint);
    }
    // A press, a move in `steps` frames, and a release at the end.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, float(i) / float(steps)));
        Release(to);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }

    const float dt = 1.0f / 60.0f;
    World world;
    Canvas* canvas = nullptr;
};

} // namespace Tavrel::Engine::Testing
