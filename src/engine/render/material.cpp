/*
 * Resolves values set by name against the properties a shader declares. Set keeps each named value
 * as one entry in values_, and slotForProperty_ links a shader property index to that entry, or
 * holds -1 for the shader's default. Drawing can then read by index without comparing names.
 * Changing the shader rebuilds the links through Rebind, while a new name adds at most one.
 * Entries are not removed or reordered one by one, which keeps the stored indices valid.
 */
#include "engine/render/material.h"

#include <atomic>

#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{0};
    // The increment comes first, so ids start at 1; the atomic keeps them distinct when several
    // threads make materials.
    return ++next;
}

ShaderPtr OrLit(ShaderPtr shader) {
    // The other methods use shader_ without a null check, so a null is replaced before it is
    // stored.
    return shader ? std::move(shader) : Shader::Find(kLitShader);
}

}  // namespace

Material::Material(ShaderPtr shader, std::string name)
    : name_(std::move(name)), shader_(OrLit(std::move(shader))), id_(NextMaterialId()) {
    Rebind();
}

// The links are indices, not pointers, so they hold for the copied values as they are. version_ is
// not copied and starts at 0.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      values_(other.values_),
      slotForProperty_(other.slotForProperty_),
      renderQueue_(other.renderQueue_),
      id_(NextMaterialId()) {}

Material& Material::operator=(const Material& other) {
    if (this != &other) {
        name_ = other.name_;
        shader_ = other.shader_;
        values_ = other.values_;
        slotForProperty_ = other.slotForProperty_;
        renderQueue_ = other.renderQueue_;
        // id_ stays the same on assignment, so the version is what tells a renderer that the
        // contents changed.
        ++version_;
    }
    return *this;
}

void Material::SetShader(ShaderPtr shader) {
    shader_ = OrLit(std::move(shader));
    // The old links are sized and ordered for the previous shader. Values the new one does not
    // declare stay in values_ and link up again if a later shader declares them.
    Rebind();
    ++version_;
}

void Material::Rebind() {
    const auto& props = shader_->properties();
    slotForProperty_.assign(props.size(), -1);
    for (size_t i = 0; i < props.size(); ++i) {
        for (size_t v = 0; v < values_.size(); ++v) {
            // Names in values_ are unique, so at most one entry matches. With properties _MainTex,
            // _Color and only _Color set, the links become {-1, 0}.
            if (values_[v].name == props[i].name)
                slotForProperty_[i] = static_cast<int>(v);
        }
    }
}

void Material::Set(std::string_view name, MaterialValue value) {
    ++version_;
    for (Entry& e : values_) {
        if (e.name == name) {
            e.value = std::move(value);
            return;
        }
    }
    values_.push_back({std::string(name), std::move(value)});
    // The new entry is the last one and only its own property can be affected, so a full Rebind is
    // not needed.
    const int index = shader_->PropertyIndex(name);
    if (index >= 0)
        slotForProperty_[static_cast<size_t>(index)] = static_cast<int>(values_.size() - 1);
}

// The pointer may dangle after a Set that adds a name, since values_ can reallocate. Null means
// the name is neither set nor declared.
const MaterialValue* Material::Find(std::string_view name) const {
    for (const Entry& e : values_) {
        if (e.name == name)
            return &e.value;
    }
    const int index = shader_->PropertyIndex(name);
    return index >= 0 ? &shader_->properties()[static_cast<size_t>(index)].defaultValue : nullptr;
}

// The index is not checked: it must be below the current shader's property count.
const MaterialValue& Material::ValueForShaderProperty(size_t index) const {
    const int slot = slotForProperty_[index];
    return slot >= 0 ? values_[static_cast<size_t>(slot)].value
                     : shader_->properties()[index].defaultValue;
}

float Material::GetFloat(std::string_view name) const {
    const MaterialValue* v = Find(name);
    if (v == nullptr)
        return 0.0f;
    if (const float* f = std::get_if<float>(v))
        return *f;
    if (const int* i = std::get_if<int>(v))
        return static_cast<float>(*i);
    return 0.0f;
}

int Material::GetInt(std::string_view name) const {
    const MaterialValue* v = Find(name);
    if (v == nullptr)
        return 0;
    if (const int* i = std::get_if<int>(v))
        return *i;
    // Converts toward zero: 2.7 reads as 2 and -2.7 as -2.
    if (const float* f = std::get_if<float>(v))
        return static_cast<int>(*f);
    return 0;
}

Color Material::GetColor(std::string_view name) const {
    const MaterialValue* v = Find(name);
    const Color* c = v ? std::get_if<Color>(v) : nullptr;
    return c ? *c : Color::Clear();
}

TexturePtr Material::GetTexture(std::string_view name) const {
    const MaterialValue* v = Find(name);
    const TexturePtr* t = v ? std::get_if<TexturePtr>(v) : nullptr;
    return t ? *t : nullptr;
}

MaterialPtr Material::Create(std::string_view shaderName, std::string name) {
    return std::make_shared<Material>(Shader::Find(shaderName), std::move(name));
}

}  // namespace facet::engine
