#pragma once
// A shader program as GLSL ES 3.00 source (one dialect for the desktop and the browser) with the
// material properties it declares. A material property is a uniform whose name starts with an
// underscore ("_Color", "_TextureAlpha", "_MainTex"); the engine's own per-draw uniforms start
// with "facet_". The property list is read from the source, so it is known without a GPU and
// headless runs answer Material::HasProperty exactly as the windowed game does.
//
// Shaders are registered by name; the built-in ones exist from the start (see builtin_shaders.h).
// A new look is one more ShaderSource registered under a new name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace facet::engine {

enum class ShaderPropertyType { Float, Int, Color, Texture };

using MaterialValue = std::variant<float, int, Color, TexturePtr>;

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    MaterialValue defaultValue;  // used where a material sets nothing
};

enum class CullMode { Off, Back, Front };

// Fixed-function state the shader draws with.
struct ShaderRenderState {
    bool depthTest = true;
    bool depthWrite = true;
    bool blend = false;  // straight alpha blending
    CullMode cull = CullMode::Back;
    // Draw order between materials: lower first; at 2500 and above the draws are treated as
    // transparent and sorted back to front.
    int queue = 2000;
};

inline constexpr int kTransparentQueue = 2500;

struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
    ShaderRenderState state;
    // Defaults other than zero, by property name; a texture property defaults to white.
    std::vector<std::pair<std::string, MaterialValue>> defaults;
};

class Shader;
using ShaderPtr = std::shared_ptr<const Shader>;

class Shader {
  public:
    explicit Shader(ShaderSource source);

    const std::string& name() const { return source_.name; }
    const std::string& vertexSource() const { return source_.vertex; }
    const std::string& fragmentSource() const { return source_.fragment; }
    const ShaderRenderState& state() const { return source_.state; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    bool HasProperty(std::string_view name) const { return PropertyIndex(name) >= 0; }
    // Position in properties(), or -1.
    int PropertyIndex(std::string_view name) const;
    // Distinct for every shader ever made: lets renderers sort and cache by shader.
    uint64_t id() const { return id_; }

    // The registered shader of that name, or null.
    static ShaderPtr Find(std::string_view name);
    // Adds or replaces a shader by its name and returns it.
    static ShaderPtr Register(ShaderSource source);

  private:
    ShaderSource source_;
    std::vector<ShaderProperty> properties_;
    uint64_t id_;
};

// Material properties declared by GLSL source, in order of appearance (exposed for tests).
std::vector<ShaderProperty> ParseShaderProperties(std::string_view vertex,
                                                  std::string_view fragment);

}  // namespace facet::engine
