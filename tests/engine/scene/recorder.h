#pragma once
// A component that writes each lifecycle call it receives into a shared journal, so tests can
// compare the order of calls across components.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace facet::engine::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
  public:
    Recorder(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    Recorder(const Recorder&) = default;

    void Note(const std::string& what) const { journal_->push_back(label_ + "." + what); }
    const std::string& label() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  private:
    Journal* journal_;
    std::string label_;
};

// Every test starts on a fresh clock with a fixed step of 1/10 s, so frame times are exact.
class SceneTest : public ::testing::Test {
  protected:
    SceneTest() {
        Time::SetFixedStep(0.1f);
        Time::Reset();
        Time::SetTimeScale(1.0f);
    }
    ~SceneTest() override {
        Time::SetFixedStep(std::nullopt);
        Time::Reset();
    }
    Journal journal;  // outlives the world, whose teardown still reports
    World world;
};

}  // namespace facet::engine::test
