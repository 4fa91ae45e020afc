/*
 * Reads material properties out of GLSL text and keeps shaders findable by name. Constructing a
 * Shader strips comments from both stages, splits them into tokens, collects the underscore
 * uniforms with zero values, then lays the source's own defaults over them. Find and Register
 * share one map that fills itself with the built-in shaders on first use, so neither needs a setup
 * call.
 */
#include "engine/render/shader.h"

#include <atomic>
#include <cctype>
#include <map>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

// Removes // and /* */ comments so a commented-out uniform is not taken for a property.
std::string StripComments(std::string_view src) {
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        if (src[i] == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n')
                ++i;
            // The inner loop stops on the newline and the for's own ++i then skips it, so it is
            // put back here; without it the words on either side of the comment could join into
            // one token.
            out += '\n';
        } else if (src[i] == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            i += 2;
            while (i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'))
                ++i;
            // Here i rests on the closing star; this step and the for's ++i pass both end
            // characters. An unterminated comment runs i past the end, which simply ends the loop.
            ++i;
            out += ' ';
        } else {
            out += src[i];
        }
    }
    return out;
}

std::vector<std::string> Tokens(std::string_view src) {
    std::vector<std::string> tokens;
    std::string cur;
    for (char c : src) {
        // The cctype functions are undefined for negative values, which a plain char can hold for
        // non-ASCII bytes.
        const auto uc = static_cast<unsigned char>(c);
        if (std::isalnum(uc) || c == '_') {
            cur += c;
        } else {
            if (!cur.empty())
                tokens.push_back(std::move(cur));
            cur.clear();
            if (!std::isspace(uc))
                tokens.emplace_back(1, c);
        }
    }
    if (!cur.empty())
        tokens.push_back(std::move(cur));
    return tokens;
}

bool TypeOf(std::string_view glslType, ShaderPropertyType& out) {
    if (glslType == "float")
        out = ShaderPropertyType::Float;
    else if (glslType == "int" || glslType == "bool")
        out = ShaderPropertyType::Int;
    else if (glslType == "vec4")
        out = ShaderPropertyType::Color;
    else if (glslType == "sampler2D")
        out = ShaderPropertyType::Texture;
    else
        return false;
    return true;
}

// The literal picks the variant alternative, so it must match the property type: 0 stores an int,
// 0.0f a float.
MaterialValue ZeroOf(ShaderPropertyType type) {
    switch (type) {
        case ShaderPropertyType::Float:
            return 0.0f;
        case ShaderPropertyType::Int:
            return 0;
        case ShaderPropertyType::Color:
            return Color::Clear();
        case ShaderPropertyType::Texture:
            return TexturePtr{};
    }
    return 0.0f;
}

void AddFrom(std::string_view source, std::vector<ShaderProperty>& props) {
    const std::vector<std::string> t = Tokens(StripComments(source));
    for (size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i] != "uniform")
            continue;
        // For "uniform mediump vec4 _Color;" with i = 0, k moves from 1 to 2, so t[2] is the type
        // and t[3] the name.
        size_t k = i + 1;
        if (t[k] == "lowp" || t[k] == "mediump" || t[k] == "highp")
            ++k;
        if (k + 1 >= t.size())
            break;
        const std::string& name = t[k + 1];
        ShaderPropertyType type;
        if (name.empty() || name[0] != '_' || !TypeOf(t[k], type))
            continue;
        // A uniform declared in both stages gives one property; the first declaration seen fixes
        // its place and type.
        bool known = false;
        for (const ShaderProperty& p : props)
            known = known || p.name == name;
        if (!known)
            props.push_back({name, type, ZeroOf(type)});
    }
}

std::map<std::string, ShaderPtr, std::less<>>& Registry() {
    static std::map<std::string, ShaderPtr, std::less<>> shaders = [] {
        std::map<std::string, ShaderPtr, std::less<>> m;
        for (ShaderSource& s : BuiltinShaderSources()) {
            auto shader = std::make_shared<const Shader>(std::move(s));
            m[shader->name()] = shader;
        }
        return m;
    }();
    return shaders;
}

}  // namespace

std::vector<ShaderProperty> ParseShaderProperties(std::string_view vertex,
                                                  std::string_view fragment) {
    std::vector<ShaderProperty> props;
    AddFrom(vertex, props);
    AddFrom(fragment, props);
    return props;
}

Shader::Shader(ShaderSource source) : source_(std::move(source)) {
    // Pre-increment makes the first id 1, so 0 is never a shader's id; the atomic keeps ids
    // distinct across threads.
    static std::atomic<uint64_t> nextId{0};
    id_ = ++nextId;
    properties_ = ParseShaderProperties(source_.vertex, source_.fragment);
    for (const auto& [name, value] : source_.defaults) {
        const int i = PropertyIndex(name);
        if (i < 0) {
            Log::Error("shader {}: default for undeclared property {}", source_.name, name);
            continue;
        }
        properties_[static_cast<size_t>(i)].defaultValue = value;
    }
}

int Shader::PropertyIndex(std::string_view name) const {
    for (size_t i = 0; i < properties_.size(); ++i) {
        if (properties_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

ShaderPtr Shader::Find(std::string_view name) {
    auto& reg = Registry();
    const auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second;
}

ShaderPtr Shader::Register(ShaderSource source) {
    auto shader = std::make_shared<const Shader>(std::move(source));
    // Replacing drops only the map's reference: holders of the old ShaderPtr keep that shader
    // alive, and the new one has its own id.
    Registry()[shader->name()] = shader;
    return shader;
}

}  // namespace facet::engine
