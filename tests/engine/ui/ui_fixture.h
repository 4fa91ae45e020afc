#pragma once
// A world with one screen canvas (reference 1080 × 1920) on a 1080 × 1920 screen, helpers to
// add rectangles and images, and a pointer driven frame by frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/scripted_pointer.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace facet::engine::test {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        Time::SetFixedStep(1.0f / 60.0f);
        Time::Reset();
        Time::SetTimeScale(1.0f);
        Input::Reset();
        SetScreen(1080, 1920);
        canvasNode = CreateCanvasNode(world, "Canvas");
        canvas = canvasNode->GetComponent<Canvas>();
    }
    ~UiTest() override {
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
        Input::Reset();
        Graphics::SetScreenSize(540, 960);
    }

    static void SetScreen(int w, int h) {
        Graphics::SetScreenSize(w, h);
        Input::SetScreenSize(w, h);
    }

    UiSystem& ui() { return world.Service<UiSystem>(); }

    // A child rectangle with point anchors at `anchor`, pivot in the middle.
    Node* AddRect(Node* parent, const std::string& name, Vec2 size, Vec2 position = {},
                  Vec2 anchor = {0.5f, 0.5f}) {
        Node* n = parent->CreateChild(name);
        auto* rt = n->AddComponent<RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return n;
    }
    Image* AddImage(Node* parent, const std::string& name, Vec2 size, Vec2 position = {},
                    Color color = Color::White()) {
        Node* n = AddRect(parent, name, size, position);
        auto* image = n->AddComponent<Image>();
        image->SetColor(color);
        return image;
    }

    // One frame as the main loop runs it: input first, then the world's frame.
    void Frame() {
        Input::BeginFrame();
        world.Step();
    }
    // Plays the pointer's script to its end, one frame per step.
    void Play(ScriptedPointer& pointer) {
        while (pointer.FeedFrame())
            Frame();
    }
    void Tap(Vec2 at) {
        ScriptedPointer p;
        p.Press(at).Release();
        Play(p);
    }

    World world;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace facet::engine::test
