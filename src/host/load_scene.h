#pragma once
// Tells the host application that a scene was loaded: "Load" + sceneName, once, when it starts.

#include <string>

#include "engine/scene/component.h"

namespace facet {

class LoadScene : public engine::Component {
  public:
    std::string sceneName;  // set in the scene

  protected:
    void Start() override;
};

}  // namespace facet
