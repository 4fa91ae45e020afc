#pragma once
// A shader plus the values of its named properties. Renderers share one material (the picture's
// triangles all point at the same one) or hold their own instance, a copy made the first time a
// renderer asks for a material it can change without touching the others.
//
// Values may be set for names the shader does not declare (they are kept and simply not drawn);
// HasProperty answers whether the shader declares the name. Reading a property nobody set gives
// the shader's default for it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/shader.h"

namespace facet::engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
  public:
    // A null shader falls back to the lit built-in.
    explicit Material(ShaderPtr shader = nullptr, std::string name = {});
    // Copies shader and values; the copy is a distinct material with its own id.
    Material(const Material& other);
    Material& operator=(const Material& other);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const ShaderPtr& shader() const { return shader_; }
    void SetShader(ShaderPtr shader);

    bool HasProperty(std::string_view name) const { return shader_->HasProperty(name); }

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetColor(std::string_view name, Color value) { Set(name, value); }
    void SetTexture(std::string_view name, TexturePtr value) { Set(name, std::move(value)); }
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    TexturePtr GetTexture(std::string_view name) const;

    // Shortcuts for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

    // The shader's draw order unless overridden here (-1: the shader's).
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->state().queue; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // The value drawn for the shader's property `index` (material's own or the default).
    const MaterialValue& ValueForShaderProperty(size_t index) const;

    // Distinct for every material ever made; renderers group draws by it.
    uint64_t id() const { return id_; }
    // Bumped by every change, so a renderer can skip re-sending unchanged values.
    uint64_t version() const { return version_; }

    // A new shared material for `shaderName` (the lit built-in when not registered).
    static MaterialPtr Create(std::string_view shaderName, std::string name = {});

  private:
    struct Entry {
        std::string name;
        MaterialValue value;
    };
    void Set(std::string_view name, MaterialValue value);
    const MaterialValue* Find(std::string_view name) const;
    void Rebind();

    std::string name_;
    ShaderPtr shader_;
    std::vector<Entry> values_;
    std::vector<int> slotForProperty_;  // shader property index -> values_ index or -1
    int renderQueue_ = -1;
    uint64_t id_;
    uint64_t version_ = 0;
};

}  // namespace facet::engine
